/*
 * Keeps the stored records split and hashed in entries_, with text_ as the stored text they belong
 * to. A caller starts with Read, which parses again only if the store differs from text_, then
 * changes entries by the indexes of that list, and ends with Write, which joins the lines and
 * stores them. Erase shifts the later indexes down, and a new parse replaces the whole list, so
 * indexes and references do not outlast either.
 */
#include "game/core/WorldRecordCache.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/VornRef.h"

namespace {

// The running seed is shifted into the sum, so the order of the parts matters: swapping name and
// title normally gives another hash.
std::size_t Mix(std::size_t seed, std::size_t h) {
  return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }

// Skips the "#": "#4" gives 4, and a record without an id gives 0.
std::int64_t InstanceNumber(std::string_view id) {
  std::int64_t n = 0;
  if (id.size() > 1) std::from_chars(id.data() + 1, id.data() + id.size(), n);
  return n;
}

// A line as the log quotes it: at most 80 bytes.
std::string Quote(std::string_view line) {
  constexpr std::size_t kMax = 80;
  return line.size() <= kMax ? std::string(line) : std::string(line.substr(0, kMax)) + "...";
}

}  // namespace

std::size_t WorldRecordCache::PlaceHash(std::string_view name, std::string_view title, std::string_view icon,
                                        std::int32_t count, std::string_view instance) {
  std::size_t h = Hash(name);
  h = Mix(h, Hash(title));
  h = Mix(h, Hash(icon));
  h = Mix(h, std::hash<std::int32_t>{}(count));
  return Mix(h, Hash(instance));
}

std::size_t WorldRecordCache::KeyHash(const RecordKey& key) {
  return Mix(PlaceHash(key.name, key.title, key.icon, key.count, key.instance), std::hash<std::int32_t>{}(key.used));
}

WorldRecordCache::Entry WorldRecordCache::Make(std::string line) {
  Entry e;
  // The line moves in before it is split, because the views in r and key point into it; the entry
  // itself keeps hashes and a number, no views.
  e.line = std::move(line);
  const auto r = WorldRecord::Split(e.line);
  // Health is still Malformed here; the entry is kept all the same, so that Write preserves its
  // text.
  if (!r) return e;
  const auto key = r->TryKey();
  if (!key) {
    e.health = Health::BadNumbers;
    return e;
  }
  e.health = Health::Sound;
  e.keyHash = KeyHash(*key);
  e.placeHash = PlaceHash(key->name, key->title, key->icon, key->count, key->instance);
  e.instance = InstanceNumber(key->instance);
  return e;
}

// A maximum, so erasing the record with the highest id does not free its number for reuse.
void WorldRecordCache::Note(const Entry& e) { lastInstance_ = std::max(lastInstance_, e.instance); }

void WorldRecordCache::Parse(std::string text, engine::Log& log) {
  entries_.clear();
  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  entries_.reserve(lines.size());
  std::size_t joined = 0;
  for (std::string_view line : lines) {
    joined += line.size() + (joined > 0 ? 1 : 0);
    Entry& e = entries_.emplace_back(Make(std::string(line)));
    Note(e);
    // reported_ holds the whole line and outlives a parse, so the same bad record is not logged
    // again at the next one.
    if (e.health == Health::BadNumbers && reported_.insert(e.line).second)
      log.Error("World record left as it is: field 3 or 4 is not a whole number: " + Quote(e.line));
  }
  // Only dropped separators make the joined text shorter.
  normal_ = joined == text.size();
  text_ = std::move(text);
  parsed_ = true;
}

const std::vector<WorldRecordCache::Entry>& WorldRecordCache::Read(const engine::Preferences& prefs, engine::Log& log) {
  std::string text = prefs.GetString(VornRef::ContainerGamePlay);
  if (!parsed_ || text != text_) Parse(std::move(text), log);
  // Clears the mark that Write goes by, so finish earlier changes with Write before reading again.
  changed_ = false;
  return entries_;
}

void WorldRecordCache::Append(std::string line) {
  Note(entries_.emplace_back(Make(std::move(line))));
  changed_ = true;
}

void WorldRecordCache::Replace(std::size_t index, std::string line) {
  Note(entries_[index] = Make(std::move(line)));
  changed_ = true;
}

void WorldRecordCache::Erase(std::size_t index) {
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  changed_ = true;
}

void WorldRecordCache::Write(engine::Preferences& prefs) {
  if (!changed_ && normal_) return;
  changed_ = false;
  std::size_t size = 0;
  for (const Entry& e : entries_) size += e.line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const Entry& e : entries_) {
    if (!text.empty()) text += '\n';
    text += e.line;
  }
  normal_ = true;
  // Replacing a record by an equal line ends here, without touching the store.
  if (text == text_) return;
  // Remembered as the parsed text, so a Read that finds the store unchanged keeps entries_.
  text_ = std::move(text);
  prefs.SetString(VornRef::ContainerGamePlay, text_);
}

void WorldRecordCache::WriteText(engine::Preferences& prefs, engine::Log& log, const std::string& text) {
  prefs.SetString(VornRef::ContainerGamePlay, text);
  Parse(text, log);
}

std::string WorldRecordCache::NewInstanceId(const engine::Preferences& prefs, engine::Log& log) {
  // Reading first takes in ids that others stored: with #4 the highest so far, the calls return
  // #5, then #6, even if #5 is not saved. Read also clears the changed mark, so ask for ids before
  // making changes.
  Read(prefs, log);
  return WorldRecord::InstanceId(++lastInstance_);
}
