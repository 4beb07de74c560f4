/*
 * Renders a glyph the first time it is asked for at a given size, then answers from a map. Get
 * asks the font for a bitmap, lets Place reserve a spot on the last atlas page, copies the pixels
 * in and stores the glyph with its uv. Place fills pages row by row and, at the page limit, calls
 * Reset, which forgets all glyphs and raises the generation.
 */
#include "engine/ui/GlyphCache.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding between glyphs

// The size takes the upper 32 bits and the code point the lower 32, so two different pairs can't
// share a key.
std::uint64_t Key(char32_t c, int pixelSize) {
  return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(c);
}

}  // namespace

GlyphCache::GlyphCache(const Font& font, int pageSize, int maxPages)
    : font_(font), pageSize_(std::max(64, pageSize)), maxPages_(std::max(1, maxPages)) {}

Font::Metrics GlyphCache::Metrics(int pixelSize) {
  auto it = metrics_.find(pixelSize);
  if (it == metrics_.end()) it = metrics_.emplace(pixelSize, font_.GetMetrics(pixelSize)).first;
  return it->second;
}

// References that Get returned earlier die with the clear. The first page is wiped in place and
// kept, so a holder of that page sees its pixels change.
void GlyphCache::Reset() {
  glyphs_.clear();
  for (auto& page : pages_) {
    std::fill(page->rgba.begin(), page->rgba.end(), 0);
    page->Touch();
  }
  pages_.resize(1);
  penX_ = penY_ = rowHeight_ = 0;
  ++generation_;
}

bool GlyphCache::Place(int w, int h, int& x, int& y) {
  // A glyph too big for an empty page is turned down before the pen moves; Get then stores it with
  // its metrics but no page.
  if (w + kPadding > pageSize_ || h + kPadding > pageSize_) return false;
  if (pages_.empty()) pages_.push_back(std::make_shared<engine::Image>(pageSize_, pageSize_));
  // With 1024-pixel pages and the pen at 1000, a glyph 30 wide needs 1031 and starts a new row.
  // This comes before the height test because it moves penY_.
  if (penX_ + w + kPadding > pageSize_) {
    penX_ = 0;
    penY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (penY_ + h + kPadding > pageSize_) {
    if (static_cast<int>(pages_.size()) >= maxPages_) {
      Reset();
    } else {
      pages_.push_back(std::make_shared<engine::Image>(pageSize_, pageSize_));
      penX_ = penY_ = rowHeight_ = 0;
    }
  }
  x = penX_;
  y = penY_;
  penX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h + kPadding);
  return true;
}

const GlyphCache::Glyph& GlyphCache::Get(char32_t c, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const std::uint64_t key = Key(c, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const Font::Bitmap b = font_.Render(c, pixelSize);
  Glyph g;
  g.width = b.width;
  g.height = b.height;
  g.left = b.left;
  g.top = b.top;
  g.advance = b.advance;
  g.missing = b.missing;
  g.ownColors = b.ownColors;
  int x = 0, y = 0;
  // Place may add a page or wipe them, so the page is looked up only after it returns.
  if (b.width > 0 && b.height > 0 && Place(b.width, b.height, x, y)) {
    auto& page = pages_.back();
    for (int row = 0; row < b.height; ++row)
      for (int col = 0; col < b.width; ++col) {
        const std::size_t i =
            static_cast<std::size_t>(row) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(col);
        std::uint8_t* p = page->pixel(x + col, y + row);
        if (b.ownColors) {
          std::copy_n(&b.rgba[i * 4], 4, p);
        } else {
          p[0] = p[1] = p[2] = 255;
          p[3] = b.coverage[i];
        }
      }
    page->Touch();
    g.page = page;
    const auto s = static_cast<float>(pageSize_);
    g.uv = Rect(static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(b.width) / s,
                static_cast<float>(b.height) / s);
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
