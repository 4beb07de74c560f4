/*
 * Reads stored values as text, float or integer, and checks whether a value has the kind the game
 * expects. The getters go through Find and convert leniently: a missing key or unusable text gives
 * zero or an empty string. CheckKind is stricter. It accepts another kind only when the value
 * converts faithfully, and otherwise keeps a copy under a second key before the game can overwrite
 * the original.
 */
#include "engine/prefs/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/InputExcerpt.h"

namespace engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Drops the fraction toward zero and clamps, because casting an out-of-range double or NaN to an
// integer is undefined. So 3.9 gives 3, -3.9 gives -3, 3e9 gives 2147483647 and NaN gives 0.
std::int32_t Truncate(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

}  // namespace

// The whole text must be one finite number once outer blanks are gone: " +1.5 " gives 1.5, while
// "12abc", "+-3", "inf" and blank text fail. On failure out keeps its old value.
bool Preferences::ParsePlainNumber(std::string_view text, double& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes no leading "+"; a sign followed by another sign is not a number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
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
  // Text beyond the float range, such as "1e39", becomes 0 and not infinity.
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

std::string Preferences::GetString(std::string_view key) const { return std::string(PeekString(key)); }

// The view points into the string that Find returned, without a copy, so don't keep it across a
// write to the same key. A number held under the key gives an empty view, not its digits.
std::string_view Preferences::PeekString(std::string_view key) const {
  const PrefValue* v = Find(key);
  const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
  return text ? std::string_view(*text) : std::string_view();
}

// Works on a copy, so if edit throws, nothing is stored. A missing or non-text key starts as empty
// text, and the result is stored as text even when edit changed nothing.
void Preferences::Edit(std::string_view key, const std::function<void(std::string&)>& edit) {
  std::string text = GetString(key);
  edit(text);
  Store(key, PrefValue(std::move(text)));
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
  // The variant index is cast straight to the enum, so the order of PrefValue's alternatives and
  // the values of PrefKind must stay in step.
  return v ? static_cast<PrefKind>(v->index()) : PrefKind::Missing;
}

}  // namespace engine

namespace engine {

namespace {

const char* KindWord(PrefKind kind) {
  switch (kind) {
    case PrefKind::Text:
      return "a text";
    case PrefKind::Float:
      return "a float";
    case PrefKind::Int:
      return "an integer";
    case PrefKind::Missing:
      break;
  }
  return "nothing";
}

std::string Shown(const PrefValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return "\"" + InputExcerpt(*s) + "\"";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same float. It
  // adds no terminator, so the returned end pointer bounds the string.
  if (const auto* f = std::get_if<float>(&v)) return std::string(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);
  return std::to_string(std::get<std::int32_t>(v));
}

std::optional<double> NumberIn(const PrefValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) {
    double d = 0;
    return Preferences::ParsePlainNumber(*s, d) ? std::optional<double>(d) : std::nullopt;
  }
  if (const auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::int32_t>(v);
}

// The value as the expected kind when it converts without loss: a decimal
// text reads as its nearest float, as any number typed in does; an integer
// only when a float holds it exactly.
std::optional<PrefValue> Faithful(const PrefValue& v, PrefKind expected) {
  const std::optional<double> d = expected == PrefKind::Text ? std::nullopt : NumberIn(v);
  if (!d) return std::nullopt;
  // The integer 16777217 becomes 16777216 as a float, so it fails this test and is not read as
  // one. The text "0.1" fails it too but is still accepted below, because it is text.
  const bool exactFloat = static_cast<double>(static_cast<float>(*d)) == *d;
  if (expected == PrefKind::Float && std::fabs(*d) <= static_cast<double>(std::numeric_limits<float>::max()) &&
      (exactFloat || std::holds_alternative<std::string>(v)))
    return PrefValue(static_cast<float>(*d));
  // "3.0" passes as 3 and "2.5" does not. The range is tested before the cast, so nothing is
  // clamped here, unlike in IntOf.
  if (expected == PrefKind::Int && std::trunc(*d) == *d &&
      *d >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
      *d <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return PrefValue(static_cast<std::int32_t>(*d));
  return std::nullopt;
}

}  // namespace

Preferences::KindCheck Preferences::CheckKind(std::string_view key, PrefKind expected, Log& log) {
  const PrefValue* v = Find(key);
  if (!v || static_cast<PrefKind>(v->index()) == expected) return KindCheck::Fits;
  // A copy, because the Write below changes the store that v points into.
  const PrefValue held = *v;
  const std::string what = "preferences: \"" + InputExcerpt(key) + "\" holds " + KindWord(Kind(key)) + ", " +
                           Shown(held) + ", where " + KindWord(expected) + " belongs; ";
  // True only on the first mismatch seen for this key, so the log names it once. The conversion
  // and the copy below still run on each call.
  const bool first = kindsNamed_.emplace(key).second;
  if (const std::optional<PrefValue> read = Faithful(held, expected)) {
    if (first) log.Warning(what + "it reads as " + Shown(*read));
    return KindCheck::ReadsAs;
  }
  std::string aside = std::string(key) + ".unread";
  // Stops at the first name that is free or already holds an equal value, so repeated checks reuse
  // one copy. If "volume.unread" holds something else, "volume.unread2" is tried next. The value
  // under the original key is left as it is.
  for (int n = 2; Find(aside) && *Find(aside) != held; ++n) aside = std::string(key) + ".unread" + std::to_string(n);
  if (!Find(aside)) Write(aside, held);
  if (first)
    log.Warning(what + "it reads as missing until the game writes it, and a copy is kept as \"" + aside + "\"");
  return KindCheck::Unreadable;
}

}  // namespace engine
