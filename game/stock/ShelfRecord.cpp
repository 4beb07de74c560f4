/*
 * Turns a shelf slot's saved content into one slash-separated string and back, and builds the key
 * it is stored under. UnitPrefix and Parse split their text with SplitFields and give up on too
 * few fields; Key and Compose only join.
 */
#include "game/stock/ShelfRecord.h"

#include <vector>

#include "game/core/WorldRecord.h"
#include "vornkit/NumberText.h"

namespace {

// The fields are views into text, so they must not outlive it. Empty fields are kept: "a//b/"
// gives "a", "", "b" and "", and empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t slash = text.find('/', start);
    fields.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return fields;
    start = slash + 1;
  }
}

}  // namespace

std::string ShelfRecord::UnitPrefix(std::string_view unitRecord) {
  const std::vector<std::string_view> f = SplitFields(unitRecord);
  if (f.size() < 5) return "null";
  const auto used = NumberText::TryParseInt(f[3]);
  const auto count = NumberText::TryParseInt(f[4]);
  if (!used || !count) return "null";
  std::string prefix = std::string(f[0]) + "/" + std::string(f[1]) + "/" + std::string(f[2]) + "/" +
                       std::to_string(*used) + "/" + std::to_string(*count);
  if (f.size() > WorldRecord::kFieldCount && WorldRecord::IsInstanceId(f[WorldRecord::kFieldCount]))
    prefix += "/" + std::string(f[WorldRecord::kFieldCount]);
  return prefix;
}

std::string ShelfRecord::Key(std::string_view prefix, std::string_view slotName, std::string_view unitName) {
  return std::string(prefix) + std::string(slotName) + std::string(unitName);
}

std::optional<ShelfRecord> ShelfRecord::Parse(std::string_view value) {
  if (value.size() > kLongest) return std::nullopt;
  const std::vector<std::string_view> f = SplitFields(value);
  // Compose writes four slashes even when the price is empty, so a record ending in "/" still has
  // its fifth field. Fields beyond that are ignored.
  if (f.size() <= 4) return std::nullopt;
  return ShelfRecord{std::string(f[0]), std::string(f[1]), std::string(f[2]), f[3] == "active", std::string(f[4])};
}

std::string ShelfRecord::Compose() const {
  return slot + "/" + icon + "/" + item + "/" + (active ? "active" : "null") + "/" + price;
}
