#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"

namespace engine {

// The kind of value a key holds; the numbers are the ones stored on disk.
enum class PrefKind : int { Missing = -1, Text = 0, Float = 1, Int = 2 };

// A stored value; the alternative's index is its PrefKind.
using PrefValue = std::variant<std::string, float, std::int32_t>;

// Why the store's last commit failed, in kinds a player can be told about.
enum class PrefWriteFailure { None, ReadOnly, DiskFull, Locked, Other };

// What became of the writes so far. While commits fail, every write stays in
// memory (reads see it) and each later commit tries again.
struct PrefWriteStatus {
  PrefWriteFailure failure = PrefWriteFailure::None;
  std::string reason;           // plain English words for logs, e.g. "attempt to write a readonly database"
  std::size_t unsavedKeys = 0;  // keys whose latest value is not in the file yet
  bool failing() const { return failure != PrefWriteFailure::None; }
};

// The persistent key-value store of the game: a text, a float or an integer
// under each key. Reads never fail: a missing key reads "" or 0. Each write
// replaces the value and its kind.
//
// Reading a key as another kind than it holds (the game does this with one key
// that carries both "on"/"off" and 0/1):
//   GetString of a float or integer  -> ""  (numbers are not text)
//   GetFloat  of an integer          -> the integer as a float
//   GetFloat  of a text              -> the number, if the whole text is a plain
//                                       decimal number ("12.5", "-3", "1e3",
//                                       "." as separator, blanks around allowed)
//                                       that a float can hold, else 0; so "on",
//                                       "off" and "1e300" read 0
//   GetInt    of a float             -> truncated toward zero, clamped to the
//                                       32-bit range; NaN reads 0
//   GetInt    of a text              -> the plain number as for GetFloat, then
//                                       truncated like a float; else 0
//
// Backends supply the storage; the rules above live here, once.
class Preferences : public EngineSystem {
 public:
  std::string GetString(std::string_view key) const;
  // The text under key without a copy ("" unless it holds text), valid until
  // the next write: a long text (the world records) is read at no cost.
  std::string_view PeekString(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::int32_t GetInt(std::string_view key) const;
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  PrefKind Kind(std::string_view key) const;
  // Every key, sorted by byte value.
  virtual std::vector<std::string> Keys() const = 0;

  // Counts the writes: a reader that keeps a parsed copy of a value knows
  // the store is unchanged while the count is.
  std::uint64_t revision() const { return revision_; }

  // A text passed as a temporary or with std::move is stored without a copy.
  void SetString(std::string_view key, std::string value) { Write(key, PrefValue(std::move(value))); }
  // Changes the text under key in place ("" when it holds none): a long text
  // of which a little changes is not copied whole.
  void EditString(std::string_view key, const std::function<void(std::string&)>& edit) {
    ++revision_;
    Edit(key, edit);
  }
  void SetFloat(std::string_view key, float value) { Write(key, PrefValue(value)); }
  void SetInt(std::string_view key, std::int32_t value) { Write(key, PrefValue(value)); }

  // Makes every write so far durable. The engine calls it at the end of each
  // frame, so a write is on disk by the end of the frame that made it.
  virtual void Flush() {}
  void EndFrame(Engine&) override { Flush(); }
  // The outcome of the last commit. A store without a file never fails.
  virtual PrefWriteStatus WriteStatus() const { return {}; }

  // Checks key against the kind its readers expect and names in the log, once
  // per key, a value of another kind: one that reads faithfully as that kind
  // (the text "10" as a float) is read so; one that does not (the text "lots"
  // as a float, a number as a text) reads as missing, and is copied aside
  // under key + ".unread" so that no write of the key can lose it. The stored
  // value itself stays until the game writes the key.
  enum class KindCheck { Fits, ReadsAs, Unreadable };
  KindCheck CheckKind(std::string_view key, PrefKind expected, Log& log);

  // The cross-kind rules, usable on any value.
  static std::string TextOf(const PrefValue& v);
  static float FloatOf(const PrefValue& v);
  static std::int32_t IntOf(const PrefValue& v);
  // Parses a plain decimal number ("." separator, any locale); false otherwise.
  static bool ParsePlainNumber(std::string_view text, double& out);

 protected:
  virtual const PrefValue* Find(std::string_view key) const = 0;
  virtual void Store(std::string_view key, PrefValue value) = 0;
  // What EditString does; this one stores an edited copy.
  virtual void Edit(std::string_view key, const std::function<void(std::string&)>& edit);

 private:
  void Write(std::string_view key, PrefValue value) {
    ++revision_;
    Store(key, std::move(value));
  }

  std::set<std::string, std::less<>> kindsNamed_;  // keys CheckKind has logged
  std::uint64_t revision_ = 0;
};

}  // namespace engine
