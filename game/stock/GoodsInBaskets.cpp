/*
 * Keeps the list of goods in customers' hands as one string under kKey, and edits it by rewriting
 * the whole string. Hold appends a copy of a slot's record, Release parses the list with Entries
 * and drops the entries it is given, and PutBack writes what is left back to the slots and empties
 * the list. Hold copies the record as it is at the call, so it has to run while that record still
 * shows the good.
 */
#include "game/stock/GoodsInBaskets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/stock/ShelfRecord.h"

namespace {

bool HoldsGood(std::string_view value) {
  const auto record = ShelfRecord::Parse(value);
  return record && record->active;
}

std::string Join(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) out += e + "\n";
  return out;
}

}  // namespace

// An empty string gives no entries; "a\n1\nb\n2\n" gives "a\n1" and "b\n2", while "a\n1\nb" gives
// only "a\n1".
std::vector<std::string> GoodsInBaskets::Entries(std::string_view stored) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < stored.size();) {
    std::size_t end = stored.find('\n', start);
    if (end == std::string_view::npos) end = stored.size();
    lines.emplace_back(stored.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> entries;
  // A key line and a value line; a lone last line is the rest of a damaged value.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) entries.push_back(lines[i] + "\n" + lines[i + 1]);
  return entries;
}

std::string GoodsInBaskets::Hold(engine::Preferences& prefs, const std::string& recordKey) {
  const std::string value = prefs.GetString(recordKey);
  // Keys and records never hold a line break (the world records refuse one).
  if (recordKey.empty() || !HoldsGood(value) || recordKey.find('\n') != std::string::npos) return {};
  std::string entry = recordKey + "\n" + value;
  prefs.SetString(kKey, prefs.GetString(kKey) + entry + "\n");
  return entry;
}

// An entry is matched by its full text. The empty string Hold returns for nothing kept matches
// none, as each kept entry has a line break.
void GoodsInBaskets::Release(engine::Preferences& prefs, const std::vector<std::string>& entries) {
  if (entries.empty() || !prefs.HasKey(kKey)) return;
  std::vector<std::string> kept = Entries(prefs.GetString(kKey));
  for (const std::string& e : entries)
    if (auto it = std::find(kept.begin(), kept.end(), e); it != kept.end()) kept.erase(it);
  prefs.SetString(kKey, Join(kept));
}

int GoodsInBaskets::PutBack(engine::Preferences& prefs, engine::Log& log) {
  if (!prefs.HasKey(kKey) || prefs.GetString(kKey).empty()) return 0;
  int back = 0;
  // With two entries for one key, the first fills the slot and the second then finds a good there
  // and is skipped.
  for (const std::string& e : Entries(prefs.GetString(kKey))) {
    const std::size_t cut = e.find('\n');
    const std::string key = e.substr(0, cut), value = e.substr(cut + 1);
    // A slot filled again since keeps what it holds.
    if (HoldsGood(prefs.GetString(key)) || !HoldsGood(value)) continue;
    prefs.SetString(key, value);
    ++back;
  }
  prefs.SetString(kKey, "");
  if (back > 0)
    log.Info("Put back on the shelves: " + std::to_string(back) + " goods customers held when the game ended");
  return back;
}
