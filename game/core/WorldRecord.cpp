/*
 * Turns saved world objects into lines of text and back. SplitLines cuts the stored text into
 * lines, Split cuts a line into fields, and key or TryKey reads the two numbers to make a
 * comparable key; Compose goes the other way. The split pieces and the keys are views, so the
 * stored text has to stay alive and unchanged while they are in use.
 */
#include "game/core/WorldRecord.h"

#include <algorithm>

#include "vornkit/NumberText.h"

std::optional<WorldRecord> WorldRecord::Split(std::string_view line) {
  WorldRecord r;
  r.line_ = line;
  // One pass over the bytes: fields are short, so this beats a search call per field.
  std::size_t n = 0, begin = 0;
  const std::size_t size = line.size();
  // Stops after the sixth "/": for "a/b/c/0/12/p/r/#4" fields 0 to 5 are filled here and begin is
  // left at "r".
  for (std::size_t i = 0; i < size && n < kFieldCount - 1; ++i) {
    if (line[i] != '/') continue;
    r.fields_[n++] = line.substr(begin, i - begin);
    begin = i + 1;
  }
  // n counts the separators found, so a line needs six of them; the seventh field itself may be
  // empty.
  if (n < kFieldCount - 1) return std::nullopt;
  // The seventh field ends at the next "/"; what follows may be the instance id.
  const std::size_t end = std::min(line.find('/', begin), size);
  r.fields_[n] = line.substr(begin, end - begin);
  if (end < size) {
    const std::string_view rest = line.substr(end + 1);
    const std::string_view eighth = rest.substr(0, rest.find('/'));
    if (IsInstanceId(eighth)) r.instance_ = eighth;
  }
  return r;
}

std::vector<std::string_view> WorldRecord::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Line feeds first (memchr-fast), then the rare carriage returns inside a line.
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view piece = text.substr(begin, end - begin);
    for (std::size_t cr; (cr = piece.find('\r')) != std::string_view::npos; piece.remove_prefix(cr + 1))
      if (cr > 0) lines.push_back(piece.substr(0, cr));
    if (!piece.empty()) lines.push_back(piece);
    // Steps over the line feed; after a last line without one this is size + 1, which also ends
    // the loop.
    begin = end + 1;
  }
  return lines;
}

// The parts are joined as they are, so they must hold no "/", or Split would cut them there.
std::string WorldRecord::Compose(std::string_view name, std::string_view title, std::string_view icon,
                                 std::int32_t used, std::int32_t count, std::string_view position,
                                 std::string_view rotation, std::string_view instance) {
  const std::string usedText = std::to_string(used);
  const std::string countText = std::to_string(count);
  const std::string_view parts[kFieldCount + 1] = {name,      title,    icon,     usedText,
                                                   countText, position, rotation, instance};
  const std::size_t fields = instance.empty() ? kFieldCount : kFieldCount + 1;
  // Starts with the separators: seven fields need six, and an instance id adds one.
  std::size_t size = fields - 1;
  for (std::size_t i = 0; i < fields; ++i) size += parts[i].size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < fields; ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out;
}

bool WorldRecord::IsInstanceId(std::string_view text) {
  // The length includes the "#", so at most 18 digits pass, and such a number fits a signed 64-bit
  // integer.
  if (text.size() < 2 || text.size() > 19 || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t WorldRecord::used() const { return NumberText::ParseInt(fields_[3]); }

std::int32_t WorldRecord::count() const { return NumberText::ParseInt(fields_[4]); }

RecordKey WorldRecord::key() const { return {name(), title(), icon(), used(), count(), instance()}; }

// Reads the numbers without throwing, for walking through records that may hold bad ones.
std::optional<RecordKey> WorldRecord::TryKey() const {
  const auto u = NumberText::TryParseInt(fields_[3]);
  const auto c = NumberText::TryParseInt(fields_[4]);
  if (!u || !c) return std::nullopt;
  return RecordKey{name(), title(), icon(), *u, *c, instance()};
}

engine::Vector3 WorldRecord::RecordedAngles(engine::Vector3 euler) {
  // With two decimals, 359.996 would be written "360.00"; 359.99 is left as it is.
  for (int axis = 0; axis < 3; ++axis)
    if (euler[axis] >= 359.995f) euler[axis] = 0;
  return euler;
}
