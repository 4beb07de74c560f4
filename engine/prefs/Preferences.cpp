/*
 * Converts a stored text, float or integer into whichever kind the caller asks for. The getters
 * fetch the value through the backend's Find and pass it to the matching conversion, and a missing
 * key gives an empty text or 0. Float and integer reads of a text share one parser, so they accept
 * the same spellings.
 */
#include "engine/prefs/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::int32_t Truncate(double d) {
  // NaN compares false with both limits, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

}  // namespace

bool Preferences::ParsePlainNumber(std::string_view text, double& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes no leading "+"; a sign followed by another sign is not a number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
  // The end test refuses trailing characters, as in "12px", and isfinite refuses "inf" and "nan",
  // which from_chars accepts. On failure out keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return false;
  out = d;
  return true;
}

std::string Preferences::TextOf(const PrefValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

float Preferences::FloatOf(const PrefValue& v) {
  if (const auto* f = std::get_if<float>(&v)) return *f;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
  double d = 0;
  // The range is tested before narrowing because a double beyond the float range has no defined
  // conversion.
  const bool fits = ParsePlainNumber(std::get<std::string>(v), d) &&
                    std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
  return fits ? static_cast<float>(d) : 0.0f;
}

std::int32_t Preferences::IntOf(const PrefValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* f = std::get_if<float>(&v)) return Truncate(*f);
  double d = 0;
  return ParsePlainNumber(std::get<std::string>(v), d) ? Truncate(d) : 0;
}

std::string Preferences::GetString(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v ? TextOf(*v) : std::string();
}

float Preferences::GetFloat(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v ? FloatOf(*v) : 0.0f;
}

std::int32_t Preferences::GetInt(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v ? IntOf(*v) : 0;
}

PrefKind Preferences::Kind(std::string_view key) const {
  const PrefValue* v = Find(key);
  // Reordering the alternatives of PrefValue would silently change this result.
  return v ? static_cast<PrefKind>(v->index()) : PrefKind::Missing;
}

}  // namespace engine
