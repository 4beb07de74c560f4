#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

// One character of a text after its markup has been read.
struct RichChar {
  char32_t c = 0;
  Color color;
};

// Reads the markup of a UI text: <color=#RRGGBB>, <color=#RRGGBBAA> and a few
// colour names, closed by </color>; <b>, <i> and <size=..> are accepted and
// dropped. Anything else, an unknown or unbalanced tag included, stays
// literal text, so a typed "<" always shows.
struct RichText {
  static std::vector<RichChar> Parse(std::u32string_view text, Color base, bool rich);
  // Parses "#RRGGBB", "#RRGGBBAA" or a colour name.
  static bool ParseColor(std::u32string_view value, Color& out);
};

}  // namespace engine::ui
