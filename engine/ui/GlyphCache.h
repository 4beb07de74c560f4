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
// glyphs are white with the coverage in alpha, so a quad's colour tints them;
// colour glyphs (emoji) keep their own colours, to be drawn with a white quad. When the
// pages are full they are wiped and refilled by the glyphs still in use;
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

  explicit GlyphCache(const Font& font, int pageSize = 1024, int maxPages = 4);

  const Glyph& Get(char32_t c, int pixelSize);
  Font::Metrics Metrics(int pixelSize);
  const Font& font() const { return font_; }
  const std::vector<std::shared_ptr<engine::Image>>& pages() const { return pages_; }
  std::uint64_t generation() const { return generation_; }

 private:
  bool Place(int w, int h, int& x, int& y);
  void Reset();

  const Font& font_;
  int pageSize_;
  int maxPages_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<int, Font::Metrics> metrics_;
  std::vector<std::shared_ptr<engine::Image>> pages_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine::ui
