/*
 * Turns the record text of the preferences store into entries and keeps text, entries and hash
 * index in step while records are added, replaced or erased. Read must come first; it parses only
 * when the text differs from the copy held. Append, Replace and Erase change the entries and,
 * while the held text is in joined form, note the same change as a text edit. Write replays those
 * edits on the stored string or sets it whole, and has to run before the next Read, which clears
 * the changed mark.
 */
#include "game/core/WorldRecordCache.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/core/VornRef.h"

namespace {

std::size_t Mix(std::size_t seed, std::size_t h) {
  return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }

// Skips the first character and reads the digits after it, so "x42" gives 42. An id of one
// character, or one whose digits do not parse or overflow, leaves n at 0, which counts as no
// number.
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
  e.line = std::move(line);
  if (e.line.size() > kLongestRecord) return e;
  const auto r = WorldRecord::Split(e.line);
  if (!r) return e;
  // Taken before the key is tried, so a record with bad numbers still marks its instance number as
  // used.
  e.instance = InstanceNumber(r->instance());
  const auto key = r->TryKey();
  if (!key) {
    e.health = Health::BadNumbers;
    return e;
  }
  e.health = Health::Sound;
  e.keyHash = KeyHash(*key);
  e.placeHash = PlaceHash(key->name, key->title, key->icon, key->count, key->instance);
  return e;
}

// Only ever raises the mark, so the number of an erased record is not handed out again while
// numbers still go up.
void WorldRecordCache::Note(const Entry& e) { lastInstance_ = std::max(lastInstance_, e.instance); }

void WorldRecordCache::Parse(std::string text, engine::Log& log) {
  entries_.clear();
  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  entries_.reserve(lines.size());
  offsets_.clear();
  offsets_.reserve(lines.size());
  std::size_t joined = 0, unread = 0;
  for (std::string_view line : lines) {
    // Each line is a view into text, so its start minus the start of text is its offset. For the
    // same reason text may be moved away only after this loop.
    offsets_.push_back(static_cast<std::size_t>(line.data() - text.data()));
    // Counts one separator between lines: "a\n\nb" gives 1 + 1 + 1 = 3 against a text of 4 bytes
    // and is not normal, while "a\nb" gives 3 of 3.
    joined += line.size() + (joined > 0 ? 1 : 0);
    Entry& e = entries_.emplace_back(Make(std::string(line)));
    Note(e);
    if (e.health == Health::Malformed) ++unread;
    if (e.health == Health::BadNumbers && reported_.insert(e.line).second)
      log.Error("World record left as it is: field 3 or 4 is not a whole number: " + Quote(e.line));
  }
  if (unread > 0 && unread != reportedUnread_)
    log.Error(std::to_string(unread) +
              " world record(s) kept as they are but not read: fewer than seven fields, or "
              "longer than " +
              std::to_string(kLongestRecord) + " bytes");
  reportedUnread_ = unread;
  // Only dropped separators make the joined text shorter.
  normal_ = joined == text.size();
  text_ = std::move(text);
  joined_ = normal_;
  edits_.clear();
  parsed_ = true;
  indexed_ = false;
}

void WorldRecordCache::Remember(const engine::Preferences& prefs) {
  store_ = &prefs;
  revision_ = prefs.revision();
}

const std::vector<WorldRecordCache::Entry>& WorldRecordCache::Read(const engine::Preferences& prefs, engine::Log& log) {
  changed_ = false;
  if (parsed_ && store_ == &prefs && revision_ == prefs.revision()) return entries_;
  const std::string_view text = prefs.PeekString(VornRef::ContainerGamePlay);
  // The revision has moved, but the text may still be the same; then the entries and their index
  // stay and only the revision is noted.
  if (!parsed_ || text != text_) Parse(std::string(text), log);
  Remember(prefs);
  return entries_;
}

void WorldRecordCache::BuildIndex() {
  if (indexed_) return;
  byKey_.clear();
  byPlace_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) Indexed(i, true);
  indexed_ = true;
}

// Adds or removes one sound entry in both maps. Removal finds the entry by the hashes it holds
// now, so it has to run before the entry is replaced or erased.
void WorldRecordCache::Indexed(std::size_t index, bool add) {
  const Entry& e = entries_[index];
  if (e.health != Health::Sound) return;
  for (auto [map, hash] : {std::pair{&byKey_, e.keyHash}, std::pair{&byPlace_, e.placeHash}}) {
    if (add) {
      map->emplace(hash, index);
      continue;
    }
    auto [from, to] = map->equal_range(hash);
    for (auto it = from; it != to; ++it)
      if (it->second == index) {
        // Only the pair with this index goes, as other records may share the hash. The loop must
        // stop here because the erase has invalidated the iterator.
        map->erase(it);
        break;
      }
  }
}

std::vector<std::size_t> WorldRecordCache::Find(const Index& index, std::size_t hash) {
  std::vector<std::size_t> found;
  auto [from, to] = index.equal_range(hash);
  for (auto it = from; it != to; ++it) found.push_back(it->second);
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::size_t> WorldRecordCache::WithKey(std::size_t hash) {
  BuildIndex();
  return Find(byKey_, hash);
}

std::vector<std::size_t> WorldRecordCache::AtPlace(std::size_t hash) {
  BuildIndex();
  return Find(byPlace_, hash);
}

void WorldRecordCache::Append(std::string line) {
  if (joined_) {
    offsets_.push_back(text_.size() + (entries_.empty() ? 0 : 1));
    Edit(text_.size(), 0, entries_.empty() ? line : "\n" + line);
  }
  Note(entries_.emplace_back(Make(std::move(line))));
  if (indexed_) Indexed(entries_.size() - 1, true);
  changed_ = true;
}

void WorldRecordCache::Replace(std::size_t index, std::string line) {
  // A box that moved less than the record's two decimals writes nothing.
  if (entries_[index].line == line) return;
  // Splice needs the length of the old line, and the index its old hashes, so both run before the
  // entry is overwritten.
  if (joined_) Splice(index, line);
  if (indexed_) Indexed(index, false);
  Note(entries_[index] = Make(std::move(line)));
  if (indexed_) Indexed(index, true);
  changed_ = true;
}

void WorldRecordCache::Erase(std::size_t index) {
  if (indexed_) {
    Indexed(index, false);
    // The entries behind it move up by one.
    for (Index* map : {&byKey_, &byPlace_})
      for (auto& [hash, i] : *map)
        if (i > index) --i;
  }
  if (joined_) Cut(index);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  changed_ = true;
}

// With "aa\nbbb\ncc" the offsets are 0, 3 and 7. Cutting entry 1 removes 4 bytes at 3, and the
// last offset drops from 7 to 3. Cutting entry 2 removes 3 bytes at 6, the separator included.
void WorldRecordCache::Cut(std::size_t index) {
  // The line and the separator after it; the last line, the one before it.
  const bool last = index + 1 == offsets_.size();
  const std::size_t separator = offsets_.size() > 1 ? 1 : 0;
  const std::size_t at = last ? offsets_[index] - separator : offsets_[index];
  const std::size_t length = entries_[index].line.size() + separator;
  Edit(at, length, {});
  offsets_.erase(offsets_.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < offsets_.size(); ++i) offsets_[i] -= length;
}

// The position of an edit counts in the text as the edits before it left it, so Write must replay
// them in the order they were made.
void WorldRecordCache::Edit(std::size_t at, std::size_t length, std::string text) {
  text_.replace(at, length, text);
  edits_.push_back({at, length, std::move(text)});
}

void WorldRecordCache::Splice(std::size_t index, std::string_view line) {
  const std::size_t old = entries_[index].line.size();
  Edit(offsets_[index], old, std::string(line));
  if (line.size() == old) return;
  for (std::size_t i = index + 1; i < offsets_.size(); ++i) offsets_[i] = offsets_[i] + line.size() - old;
}

void WorldRecordCache::Join() {
  std::size_t size = 0;
  for (const Entry& e : entries_) size += e.line.size() + 1;
  text_.clear();
  text_.reserve(size);
  offsets_.clear();
  offsets_.reserve(entries_.size());
  for (const Entry& e : entries_) {
    if (!text_.empty()) text_ += '\n';
    offsets_.push_back(text_.size());
    text_ += e.line;
  }
  joined_ = true;
  edits_.clear();
}

void WorldRecordCache::Write(engine::Preferences& prefs) {
  if (!changed_ && normal_) return;
  changed_ = false;
  // Most changes were spliced into the text as they were made, and are
  // spliced into the stored text the same way while it is the one they were
  // made on; a text not in its normal form is written whole.
  const bool inStep = joined_ && store_ == &prefs && revision_ == prefs.revision();
  // Comes after inStep is settled, because Join sets joined_ and drops the edits.
  if (!joined_) Join();
  normal_ = true;
  if (inStep && !edits_.empty())
    prefs.EditString(VornRef::ContainerGamePlay, [this](std::string& stored) {
      for (const TextEdit& e : edits_) stored.replace(e.at, e.length, e.text);
    });
  else
    prefs.SetString(VornRef::ContainerGamePlay, text_);
  edits_.clear();
  Remember(prefs);
}

void WorldRecordCache::WriteText(engine::Preferences& prefs, engine::Log& log, const std::string& text) {
  prefs.SetString(VornRef::ContainerGamePlay, text);
  Parse(text, log);
  Remember(prefs);
}

// Numbers in lent_ count as taken although no record may hold them yet. With records 1, 2 and 4
// and 3 lent, the answer is 5. Entries without a number add 0, which the search from 1 never
// meets.
std::int64_t WorldRecordCache::LowestFreeInstance() const {
  std::unordered_set<std::int64_t> taken(lent_);
  for (const Entry& e : entries_) taken.insert(e.instance);
  std::int64_t n = 1;
  while (taken.count(n)) ++n;
  return n;
}

std::string WorldRecordCache::NewInstanceId(const engine::Preferences& prefs, engine::Log& log) {
  Read(prefs, log);
  if (lastInstance_ < kLargestInstance) return WorldRecord::InstanceId(++lastInstance_);
  const std::int64_t n = LowestFreeInstance();
  lent_.insert(n);
  return WorldRecord::InstanceId(n);
}
