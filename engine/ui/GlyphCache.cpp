/*
 * Turns a code point and pixel size into a place in an atlas. Get looks in glyphs_ first; on a
 * miss the font renders a bitmap, Place finds room for it in the coverage or colour sheet, and
 * Blit copies it there. Place may call Reset, which empties glyphs_ and blanks both sheets, so a
 * reference from an earlier Get is then dangling and a copied Glyph's uv no longer shows its
 * glyph.
 */
#include "engine/ui/GlyphCache.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding between glyphs
constexpr int kMinPage = 64;

std::uint64_t Key(char32_t c, int pixelSize) {
  // Size in the upper 32 bits, code point in the lower: 'A' (65) at size 16 gives 16 * 2^32 + 65.
  return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(c);
}

// Copies the glyph's bitmap into its page at (x, y).
void Blit(const Font::Bitmap& b, engine::Image& page, int x, int y) {
  // The bitmap's texel size must match the page's; Get picks the sheet by the same ownColors flag
  // that picks the source here.
  const std::size_t texel = page.bytesPerPixel();
  const std::uint8_t* source = b.ownColors ? b.rgba.data() : b.coverage.data();
  for (int row = 0; row < b.height; ++row)
    std::copy_n(source + static_cast<std::size_t>(row) * static_cast<std::size_t>(b.width) * texel,
                static_cast<std::size_t>(b.width) * texel, page.pixel(x, y + row));
}

}  // namespace

GlyphCache::GlyphCache(const Font& font, int pageSize, int maxPages)
    : font_(font),
      maxPages_(std::max(1, maxPages)),
      coverage_{engine::Image::Format::kAlpha8, std::max(kMinPage, pageSize), {}},
      colour_{engine::Image::Format::kRgba8, std::max(kMinPage, pageSize / 2), {}} {}

Font::Metrics GlyphCache::Metrics(int pixelSize) {
  auto it = metrics_.find(pixelSize);
  if (it == metrics_.end()) it = metrics_.emplace(pixelSize, font_.GetMetrics(pixelSize)).first;
  return it->second;
}

// Keeps only the sheet's first page, blank.
void GlyphCache::Wipe(Sheet& sheet) {
  if (sheet.pages.size() > 1) sheet.pages.resize(1);
  for (auto& page : sheet.pages) {
    std::fill(page->bytes.begin(), page->bytes.end(), 0);
    page->Touch();
  }
  sheet.penX = sheet.penY = sheet.rowHeight = 0;
}

void GlyphCache::Reset() {
  // Both sheets are wiped together because glyphs_ holds entries for both kinds and is cleared
  // whole.
  glyphs_.clear();
  Wipe(coverage_);
  Wipe(colour_);
  ++generation_;
}

bool GlyphCache::Place(Sheet& sheet, int w, int h, int& x, int& y) {
  const int size = sheet.pageSize;
  // Too big even for a blank page: Get then caches the glyph with a null page but keeps its
  // measurements.
  if (w + kPadding > size || h + kPadding > size) return false;
  auto newPage = [&] { sheet.pages.push_back(std::make_shared<engine::Image>(size, size, sheet.format)); };
  if (sheet.pages.empty()) newPage();
  // Rows are as tall as their tallest glyph. On a 1024 page with penX at 1000, a glyph 30 wide
  // would need 1031, so it starts the next row.
  if (sheet.penX + w + kPadding > size) {
    sheet.penX = 0;
    sheet.penY += sheet.rowHeight;
    sheet.rowHeight = 0;
  }
  if (sheet.penY + h + kPadding > size) {
    if (static_cast<int>(sheet.pages.size()) >= maxPages_) {
      // Leaves this sheet one blank page with the pen at its corner, where the glyph now goes.
      Reset();
    } else {
      newPage();
      sheet.penX = sheet.penY = sheet.rowHeight = 0;
    }
  }
  x = sheet.penX;
  y = sheet.penY;
  sheet.penX += w + kPadding;
  sheet.rowHeight = std::max(sheet.rowHeight, h + kPadding);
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
  Sheet& sheet = b.ownColors ? colour_ : coverage_;
  int x = 0, y = 0;
  if (b.width > 0 && b.height > 0 && Place(sheet, b.width, b.height, x, y)) {
    auto& page = sheet.pages.back();
    Blit(b, *page, x, y);
    page->Touch();
    g.page = page;
    const auto s = static_cast<float>(sheet.pageSize);
    g.uv = Rect(static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(b.width) / s,
                static_cast<float>(b.height) / s);
  }
  // Stored only after Place, whose Reset would otherwise drop the new entry.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
