/*
 * Turns a string into positioned glyphs for one box, in pixels with y counted up from the box's
 * bottom. Layout parses the markup into coloured characters, looks up their advances, then walks
 * them once to cut lines. Glyphs and carets are placed last, because alignment needs the line
 * widths and the number of lines shown. Advances, line ranges and carets all index the same parsed
 * character array.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Chinese punctuation that closes a phrase never starts a line: the character
// before it goes down with it.
bool ClosesPhrase(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：！？）」』】》〉…";
  return kClosing.find(c) != std::u32string_view::npos;
}

// A half-open range of character indices. While a line is being filled its width includes trailing
// spaces; the final width leaves them out.
struct Line {
  std::size_t begin = 0, end = 0;  // characters shown
  float width = 0;
};

}  // namespace

TextLayout TextGenerator::Layout(GlyphCache& cache, std::u32string_view text, const TextSettings& s) {
  TextLayout out;
  // Without a usable font the result has no glyphs, zero lines and an empty caret list.
  if (!cache.font().ok()) return out;
  const int px = std::clamp(s.pixelSize, 1, 512);
  std::vector<RichChar> chars = RichText::Parse(text, s.color, s.richText);
  // Control characters other than newline carry no shape.
  for (auto& rc : chars)
    if (rc.c == U'\t') rc.c = U' ';
  // Control characters, newline included, keep advance 0 but stay in the array, so indices still
  // line up.
  std::vector<float> adv(chars.size(), 0);
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (chars[i].c >= 0x20 && chars[i].c != 0x7F) adv[i] = cache.Get(chars[i].c, px).advance;

  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxWidth = std::max(0.0f, s.width);
  std::vector<Line> lines;
  Line cur;
  std::size_t breakAt = 0;  // a break opportunity: the line may end before this index
  bool hasBreak = false;
  auto widthOf = [&](std::size_t b, std::size_t e) {
    float w = 0;
    for (std::size_t k = b; k < e; ++k) w += adv[k];
    return w;
  };
  auto trimmedEnd = [&](std::size_t b, std::size_t e) {
    while (e > b && IsSpace(chars[e - 1].c)) --e;
    return e;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i].c;
    if (c == U'\n') {
      cur.end = i;
      lines.push_back(cur);
      cur = Line{i + 1, i + 1, 0};
      hasBreak = false;
      continue;
    }
    // A line may end before a CJK character, or between one and a Latin word.
    const bool breaksBefore =
        i > cur.begin && !IsSpace(c) && !ClosesPhrase(c) && (IsWide(c) || (i > 0 && IsWide(chars[i - 1].c)));
    // A space never triggers a wrap; it may hang past the edge. Requiring i > cur.begin leaves at
    // least one character on each line, even in a box of width 0.
    if (wrap && i > cur.begin && cur.width + adv[i] > maxWidth + 0.01f && !IsSpace(c)) {
      // Prefers a break right here, then the last remembered one, and otherwise splits the word.
      // With advances of 10 and a width of 45, "ab cd" overflows at "d"; breakAt is 3, so "ab"
      // ends the line and "c" starts the next with width 10.
      std::size_t cut = breaksBefore ? i : hasBreak && breakAt > cur.begin ? breakAt : i;
      Line l{cur.begin, trimmedEnd(cur.begin, cut), 0};
      lines.push_back(l);
      std::size_t next = cut;
      while (next < i && IsSpace(chars[next].c)) ++next;
      cur = Line{next, next, widthOf(next, i)};
      hasBreak = false;
    }
    cur.width += adv[i];
    if (IsSpace(c)) {
      breakAt = i + 1;
      hasBreak = true;
    } else if (breaksBefore && i > cur.begin) {
      breakAt = i;
      hasBreak = true;
    }
  }
  cur.end = chars.size();
  // Pushed even when empty, so there is always at least one line and lines.size() - 1 cannot wrap
  // around.
  lines.push_back(cur);
  for (Line& l : lines) {
    l.end = std::max(l.begin, std::min(l.end, chars.size()));
    l.width = widthOf(l.begin, trimmedEnd(l.begin, l.end));
  }

  const Font::Metrics m = cache.Metrics(px);
  const float lineHeight = m.lineHeight * s.lineSpacing;
  const float glyphHeight = m.ascender - m.descender;
  out.ascender = m.ascender;
  out.descender = m.descender;
  std::size_t shown = lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
    const float room = s.height - glyphHeight;
    // The first line needs only glyphHeight, each further one lineHeight. Height 50, glyph height
    // 16 and line height 17 leave room 34, so 3 lines fit; the small addend keeps float rounding
    // from losing the third.
    const std::size_t fit = room < 0 ? 1 : static_cast<std::size_t>(std::floor(room / lineHeight + 1e-3f)) + 1;
    if (fit < shown) {
      shown = std::max<std::size_t>(1, fit);
      out.fits = false;
    }
  }
  // Alignment uses the shown lines only, while out.height covers the hidden ones too.
  const float blockHeight = static_cast<float>(shown - 1) * lineHeight + glyphHeight;
  out.lineCount = static_cast<int>(shown);
  out.height = static_cast<float>(lines.size() - 1) * lineHeight + glyphHeight;
  for (const Line& l : lines) out.width = std::max(out.width, l.width);
  if (!wrap && out.width > maxWidth + 0.5f) out.fits = false;
  if (s.verticalOverflow == VerticalWrapMode::Truncate && blockHeight > s.height + 0.5f) out.fits = false;
  if (out.height > s.height + 0.5f) out.fits = false;

  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving row 1, column 2.
  const int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const int col = static_cast<int>(s.alignment) % 3;
  float top = s.height;
  if (row == 1) top = (s.height + blockHeight) * 0.5f;
  if (row == 2) top = blockHeight;
  const float firstBaseline = std::round(top - m.ascender);
  const bool plain = !s.richText || text.find(U'<') == std::u32string_view::npos;
  if (plain) out.carets.assign(chars.size() + 1, Vector2(0, firstBaseline));
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = 0;
    if (col == 1) x = (s.width - l.width) * 0.5f;
    if (col == 2) x = s.width - l.width;
    x = std::round(x);
    // Measured from the first baseline, so rounding errors do not add up from line to line.
    const float baseline = std::round(firstBaseline - static_cast<float>(li) * lineHeight);
    // Hidden lines still run through the loop below, which sets their carets.
    const bool visible = li < shown;
    float pen = x;
    for (std::size_t k = l.begin; k < l.end; ++k) {
      if (plain) out.carets[k] = {pen, baseline};
      const RichChar& rc = chars[k];
      if (visible && rc.c >= 0x20 && rc.c != 0x7F && !IsSpace(rc.c)) {
        const GlyphCache::Glyph& g = cache.Get(rc.c, px);
        if (g.page) {
          PlacedGlyph pg;
          pg.rect = Rect(pen + static_cast<float>(g.left), baseline + static_cast<float>(g.top - g.height),
                         static_cast<float>(g.width), static_cast<float>(g.height));
          pg.uv = g.uv;
          pg.page = g.page;
          pg.color = rc.color;
          pg.ownColors = g.ownColors;
          pg.c = rc.c;
          out.glyphs.push_back(pg);
        }
      }
      pen += adv[k];
    }
    if (plain) {
      // Characters dropped at a wrap (spaces) and the newline sit at the line's end.
      const std::size_t lineStop = li + 1 < lines.size() ? lines[li + 1].begin : chars.size() + 1;
      // On the last line this reaches the extra slot after the final character.
      for (std::size_t k = l.end; k < lineStop && k <= chars.size(); ++k) out.carets[k] = {pen, baseline};
    }
  }
  return out;
}

}  // namespace engine::ui
