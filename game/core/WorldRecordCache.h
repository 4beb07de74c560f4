#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/core/WorldRecord.h"

namespace engine {
class Log;
class Preferences;
}  // namespace engine

// The world records under "GamePlayContainers", parsed once per version of
// the stored text. The store stays the one truth: every read compares the
// stored text with the one parsed last and parses again when someone else
// has written it, and every change is written back at once. What this saves
// is splitting and parsing every record on every call.
class WorldRecordCache {
 public:
  // How much of a record could be read.
  enum class Health { Malformed, BadNumbers, Sound };
  struct Entry {
    std::string line;
    Health health = Health::Malformed;
    // Of a sound record: the hash of its key, and of its key without the
    // in-use mark (what a move matches on).
    std::size_t keyHash = 0, placeHash = 0;
    std::int64_t instance = 0;  // the number of its instance id, 0 without one
  };

  WorldRecordCache() = default;
  // A copy starts empty and reads the store again.
  WorldRecordCache(const WorldRecordCache&) {}
  WorldRecordCache& operator=(const WorldRecordCache&) = delete;

  // The records as the store holds them now. A record whose field 3 or 4 is
  // not a whole number is logged the first time it is met.
  const std::vector<Entry>& Read(const engine::Preferences& prefs, engine::Log& log);
  // Changes to the records read; Write puts them in the store.
  void Append(std::string line);
  void Replace(std::size_t index, std::string line);
  void Erase(std::size_t index);
  // Writes the records back when they changed or the stored text was not in
  // its normal form (LF between non-empty lines).
  void Write(engine::Preferences& prefs);
  // Stores text as it stands as the whole record text.
  void WriteText(engine::Preferences& prefs, engine::Log& log, const std::string& text);

  // A sound entry of line (which must be well formed, with whole numbers).
  static Entry Make(std::string line);
  static std::size_t KeyHash(const RecordKey& key);
  static std::size_t PlaceHash(std::string_view name, std::string_view title, std::string_view icon, std::int32_t count,
                               std::string_view instance);

  // An instance id no record holds and none handed out before.
  std::string NewInstanceId(const engine::Preferences& prefs, engine::Log& log);

 private:
  void Parse(std::string text, engine::Log& log);
  void Note(const Entry& e);

  std::string text_;  // the stored text the entries were read from, or written as
  bool parsed_ = false;
  bool normal_ = true;  // text_ is the entries joined with LF
  bool changed_ = false;
  std::vector<Entry> entries_;
  std::int64_t lastInstance_ = 0;  // the highest instance number seen or handed out
  std::unordered_set<std::string> reported_;
};
