#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/core/WorldRecord.h"

namespace engine {
class Log;
class Preferences;
}  // namespace engine

// The world records under "GamePlayContainers", parsed once per version of
// the stored text. The store stays the one truth: a read while the store has
// taken no write since the last one costs nothing; otherwise the stored text
// is compared with the one parsed last and parsed again when someone else has
// written it. Every change is written back at once. What this saves is
// splitting and parsing every record on every call, and walking every record
// to find the few of one key.
class WorldRecordCache {
 public:
  // Longer records are no box's nor any store object's: kept, never read.
  static constexpr std::size_t kLongestRecord = 1024;

  // How much of a record could be read: Malformed is fewer than seven fields
  // or longer than kLongestRecord.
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
  // The indices of the sound entries whose keyHash (or placeHash) is hash,
  // in stored order; valid until the next change.
  std::vector<std::size_t> WithKey(std::size_t hash);
  std::vector<std::size_t> AtPlace(std::size_t hash);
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

  // An instance id no record holds and none handed out before. Numbers go up
  // from the highest seen; past the largest an id can hold, the lowest free
  // number is taken.
  std::string NewInstanceId(const engine::Preferences& prefs, engine::Log& log);
  static constexpr std::int64_t kLargestInstance = 999'999'999'999'999'999;  // 18 digits

 private:
  using Index = std::unordered_multimap<std::size_t, std::size_t>;
  void Parse(std::string text, engine::Log& log);
  void Note(const Entry& e);
  void Remember(const engine::Preferences& prefs);
  struct TextEdit {
    std::size_t at, length;
    std::string text;
  };
  void Edit(std::size_t at, std::size_t length, std::string text);
  void Splice(std::size_t index, std::string_view line);
  void Cut(std::size_t index);
  void Join();
  void BuildIndex();
  void Indexed(std::size_t index, bool add);
  std::vector<std::size_t> Find(const Index& index, std::size_t hash);
  std::int64_t LowestFreeInstance() const;

  std::string text_;  // the stored text the entries were read from, or written as
  // The store and its revision when text_ was last known to be its text.
  const engine::Preferences* store_ = nullptr;
  std::uint64_t revision_ = 0;
  bool parsed_ = false;
  bool normal_ = true;  // the stored text is the entries joined with LF
  bool joined_ = true;  // text_ is the entries joined with LF, entry i at offsets_[i]
  std::vector<std::size_t> offsets_;
  std::vector<TextEdit> edits_;  // made on text_ since it was last the stored text
  bool changed_ = false;
  std::vector<Entry> entries_;
  bool indexed_ = false;  // byKey_ and byPlace_ hold every sound entry
  Index byKey_, byPlace_;
  std::int64_t lastInstance_ = 0;          // the highest instance number seen or handed out
  std::unordered_set<std::int64_t> lent_;  // handed out past the largest, until their records are read
  std::unordered_set<std::string> reported_;
  std::size_t reportedUnread_ = 0;  // the count of malformed records last logged
};
