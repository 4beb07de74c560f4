/*
 * Lays one line of text out glyph by glyph and copies the bitmaps into a new RGBA image. The text
 * is decoded and rendered at three quarters of the image height, then rendered once more at a
 * smaller size if it is too wide. Metrics and widths of the size finally chosen place the baseline
 * and the pen, and Blit clips what falls outside.
 */
#include "game/art/TextPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace game {

namespace {

using engine::ui::Font;

float LineWidth(const std::vector<Font::Bitmap>& glyphs) {
  float width = 0;
  for (const Font::Bitmap& g : glyphs) width += g.advance;
  return width;
}

std::vector<Font::Bitmap> Glyphs(const Font& font, const std::u32string& text, int pixelSize) {
  std::vector<Font::Bitmap> glyphs;
  for (char32_t c : text) glyphs.push_back(font.Render(c, pixelSize));
  return glyphs;
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Puts one glyph on the image with its pen at (x, baseline), rows from the top.
void Blit(engine::Image& image, const Font::Bitmap& g, int penX, int baseline, engine::Color ink) {
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      const int x = penX + g.left + col, y = baseline - g.top + row;
      // Parts off the picture are dropped: the size never shrinks below 8 pixels, so a long text
      // can still overrun the width.
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      std::uint8_t* out = image.pixel(x, y);
      const std::size_t i = static_cast<std::size_t>(row * g.width + col);
      if (g.ownColors) {
        std::copy_n(&g.rgba[i * 4], 4, out);
      } else {
        out[0] = Channel(ink.r);
        out[1] = Channel(ink.g);
        out[2] = Channel(ink.b);
        // Keeps the stronger coverage, so the faint edge of one glyph's box can't erase a
        // neighbour it overlaps.
        out[3] = std::max(out[3], g.coverage[i]);
      }
    }
}

}  // namespace

std::shared_ptr<engine::Image> TextPicture::Draw(const Font& font, std::string_view text, int width, int height,
                                                 engine::Color ink) {
  auto image = std::make_shared<engine::Image>(width, height);
  const std::u32string letters = engine::ui::Utf8::Decode(text);
  int pixelSize = height * 3 / 4;
  std::vector<Font::Bitmap> glyphs = Glyphs(font, letters, pixelSize);
  const float room = static_cast<float>(width) * 0.94f;
  if (const float w = LineWidth(glyphs); w > room) {
    pixelSize = std::max(8, static_cast<int>(static_cast<float>(pixelSize) * room / w));
    glyphs = Glyphs(font, letters, pixelSize);
  }
  const Font::Metrics m = font.GetMetrics(pixelSize);
  const int baseline = static_cast<int>((static_cast<float>(height) + m.ascender + m.descender) / 2);
  float pen = (static_cast<float>(width) - LineWidth(glyphs)) / 2;
  for (const Font::Bitmap& g : glyphs) {
    Blit(*image, g, static_cast<int>(pen), baseline, ink);
    pen += g.advance;
  }
  return image;
}

}  // namespace game
