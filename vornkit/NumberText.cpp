/*
 * Reads and writes numbers with std::from_chars and std::to_chars, which ignore the locale. The
 * TryParse methods trim the text and accept it only if all of it was used; the Parse methods build
 * on them and turn an empty result into a VornParseError.
 */
#include "vornkit/NumberText.h"

#include <charconv>
#include <cmath>

#include "vornkit/VornParseError.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  // from_chars takes no "+"; "+-1" stays invalid.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  // The result is a view into the caller's text, valid only as long as that text lives.
  return t;
}

std::string Quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }

}  // namespace

std::optional<float> NumberText::TryParseFloat(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t.empty()) return std::nullopt;
  float f = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), f, std::chars_format::general);
  // "1.5x" stops before the x and is refused by the end check. from_chars accepts "inf" and "nan",
  // so those need the separate test.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<std::int32_t> NumberText::TryParseInt(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t.empty()) return std::nullopt;
  std::int32_t i = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
  // A value out of range, such as 2147483648, sets ec instead of wrapping; "12.5" stops at the
  // point and is refused.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return i;
}

float NumberText::ParseFloat(std::string_view text) {
  if (auto f = TryParseFloat(text)) return *f;
  throw VornParseError(Quoted(text) + " is not a number");
}

std::int32_t NumberText::ParseInt(std::string_view text) {
  if (auto i = TryParseInt(text)) return *i;
  throw VornParseError(Quoted(text) + " is not a whole number");
}

std::string NumberText::FormatFixed2(float value) {
  if (!std::isfinite(value)) return "0.00";
  // A float times 100 is exact in a double, so the rounding sees the true value.
  const double cents = std::round(static_cast<double>(value) * 100.0);
  // The limit keeps the cast inside long long. For -0.25, cents is -25, which gives "-", "0", "."
  // and then "25"; -0.001 rounds to negative zero, which is not below 0 and so gets no minus sign.
  if (std::fabs(cents) < 1e17) {
    const auto whole = static_cast<long long>(std::fabs(cents));
    std::string out = (cents < 0 ? "-" : "") + std::to_string(whole / 100) + ".";
    const long long rest = whole % 100;
    out += static_cast<char>('0' + rest / 10);
    out += static_cast<char>('0' + rest % 10);
    return out;
  }
  // The largest float has 39 digits before the point, so sign, point and two decimals still fit.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, 2);
  return std::string(buf, res.ptr);
}

std::string NumberText::FormatGeneral(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}
