#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the saved texts write them, the same on every device: "." as the
// decimal separator, "-" for negatives, no digit grouping, whatever the locale.
class NumberText {
 public:
  NumberText() = delete;

  // A float: optional sign, digits with an optional "." fraction and exponent;
  // blanks around it are allowed. Infinities and NaN are not numbers.
  static std::optional<float> TryParseFloat(std::string_view text);
  // A decimal 32-bit integer with an optional sign; blanks around it are allowed.
  static std::optional<std::int32_t> TryParseInt(std::string_view text);
  // As above, throwing VornParseError when the text is not a number.
  static float ParseFloat(std::string_view text);
  static std::int32_t ParseInt(std::string_view text);

  // Fixed point with two decimals, halves rounded away from zero: 1.5 -> "1.50",
  // -0.25 -> "-0.25", -0.001 -> "0.00". NaN and infinities write "0.00".
  static std::string FormatFixed2(float value);
  // The general form: up to 7 significant digits, no trailing zeros ("12.5",
  // "10", "0.25").
  static std::string FormatGeneral(float value);
};
