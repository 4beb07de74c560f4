#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/ui/Font.h"

namespace engine::ui {

// Rendered glyphs packed into atlas pictures, filled on demand. Ordinary
// glyphs go to alpha pages (one coverage byte a texel, drawn as white with
// that alpha), so a quad's colour tints them; colour glyphs (emoji) go to
// RGBA pages of half the size, made only once one is needed, and keep their
// own colours, to be drawn with a white quad. When the pages of either kind
// are full all pages are wiped and refilled by the glyphs still in use;
// generation() then changes, which tells texts to lay themselves out again.
class GlyphCache {
 public:
  struct Glyph {
    std::shared_ptr<engine::Image> page;  // null for a glyph without ink (space)
    Rect uv;                              // in the page, v = 0 at the top row
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0;
    bool missing = false;
    bool ownColors = false;  // a colour glyph: tint it only by the text's alpha
  };

  // pageSize is the side of an alpha page; at most maxPages pages of each kind.
  explicit GlyphCache(const Font& font, int pageSize = 1024, int maxPages = 4);

  const Glyph& Get(char32_t c, int pixelSize);
  Font::Metrics Metrics(int pixelSize);
  const Font& font() const { return font_; }
  std::uint64_t generation() const { return generation_; }

 private:
  // The pages of one kind and where the next glyph goes on the last one.
  struct Sheet {
    engine::Image::Format format;
    int pageSize;
    std::vector<std::shared_ptr<engine::Image>> pages;
    int penX = 0, penY = 0, rowHeight = 0;
  };
  bool Place(Sheet& sheet, int w, int h, int& x, int& y);
  void Reset();
  static void Wipe(Sheet& sheet);

  const Font& font_;
  int maxPages_;
  Sheet coverage_;
  Sheet colour_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<int, Font::Metrics> metrics_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine::ui
