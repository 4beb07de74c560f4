/*
 * Turns UI markup into a flat list of characters, each with its final colour. Parse walks the text
 * once from left to right; a recognised tag changes the current state and emits nothing, while
 * other input goes out character by character in the colour on top of a stack. Colour tags hand
 * their value to ParseColor, and a value it rejects makes the tag literal text.
 */
#include "engine/ui/RichText.h"

#include <string>

namespace engine::ui {

namespace {

int HexDigit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

// substr cuts the count to what is left, so an s shorter than p compares unequal instead of
// reading past its end.
bool StartsWith(std::u32string_view s, std::u32string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

bool RichText::ParseColor(std::u32string_view v, Color& out) {
  // The size test keeps a lone quote from counting as both opening and closing one. "red" in
  // matching quotes becomes red.
  if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == U'#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour and eight overwrite it. Digits 80
    // give 8 * 16 + 0 = 128, or about 0.5.
    float ch[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size() / 2; ++i) {
      const int hi = HexDigit(v[i * 2]), lo = HexDigit(v[i * 2 + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  struct Named {
    std::u32string_view name;
    Color color;
  };
  static const Named kNames[] = {
      {U"red", Color::red()},          {U"green", Color(0, 0.5f, 0)}, {U"blue", Color::blue()},
      {U"white", Color::white()},      {U"black", Color::black()},    {U"yellow", Color(1, 1, 0)},
      {U"orange", Color(1, 0.65f, 0)}, {U"grey", Color::gray()},      {U"gray", Color::gray()},
      {U"lime", Color(0, 1, 0)},       {U"cyan", Color(0, 1, 1)},     {U"magenta", Color(1, 0, 1)},
  };
  for (const Named& n : kNames)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<RichChar> RichText::Parse(std::u32string_view text, Color base, bool rich) {
  std::vector<RichChar> out;
  out.reserve(text.size());
  // The base colour stays at the bottom: /color pops only above one entry, so back() is valid
  // throughout.
  std::vector<Color> colors{base};
  // These only count open tags, so that a closing tag without an opening one stays literal.
  int bold = 0, italic = 0, size = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == U'<') {
      const std::size_t close = text.find(U'>', i + 1);
      if (close != std::u32string_view::npos) {
        const std::u32string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        if (StartsWith(tag, U"color=") && ParseColor(tag.substr(6), c)) {
          // Markup alpha multiplies the text's own alpha.
          c.a *= colors.back().a;
          colors.push_back(c);
        } else if (tag == U"/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (tag == U"b") {
          ++bold;
        } else if (tag == U"/b" && bold > 0) {
          --bold;
        } else if (tag == U"i") {
          ++italic;
        } else if (tag == U"/i" && italic > 0) {
          --italic;
        } else if (StartsWith(tag, U"size=")) {
          ++size;
        } else if (tag == U"/size" && size > 0) {
          --size;
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // For an unknown tag only the "<" goes out and scanning resumes right after it. In "<<b>" the
    // first "<" is literal and the <b> behind it is still read as a tag.
    out.push_back({text[i], colors.back()});
    ++i;
  }
  return out;
}

}  // namespace engine::ui
