#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/ui/GlyphCache.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  int pixelSize = 14;
  float width = 100;  // the box, in pixels
  float height = 30;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool richText = true;
  Color color = Color::white();
};

struct PlacedGlyph {
  Rect rect;  // pixels, relative to the box's bottom-left corner
  Rect uv;
  std::shared_ptr<const engine::Image> page;
  Color color;             // the text's colour there; a colour glyph takes only its alpha
  bool ownColors = false;  // a colour glyph (emoji)
  char32_t c = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // only glyphs with ink
  float width = 0;                  // widest line, pixels
  float height = 0;                 // all lines, pixels
  int lineCount = 0;
  bool fits = true;  // nothing was cut off and no line is wider than the box
  // Pen positions on the baseline before each visible character and after the
  // last one (for a caret); only for texts without markup.
  std::vector<Vector2> carets;
  float ascender = 0;
  float descender = 0;
};

// Lays a text out in a box: line breaks at spaces and between CJK characters
// (never before closing punctuation such as "，" or "。"),
// explicit newlines, alignment, line spacing and vertical truncation.
class TextGenerator {
 public:
  static TextLayout Layout(GlyphCache& cache, std::u32string_view text, const TextSettings& s);
};

}  // namespace engine::ui
