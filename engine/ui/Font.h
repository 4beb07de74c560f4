#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// The UI's typeface: a CJK font found through fontconfig or the usual install
// paths, then a Latin fallback and a colour emoji face for anything it lacks.
// Every text the player can type, Chinese included, must render, so a missing
// CJK font is reported by name of the package that provides one. The emoji
// face is optional: without it emoji simply have no glyph.
class Font {
 public:
  struct Options {
    std::string path;               // a font file to use first (empty: search)
    bool searchSystemFonts = true;  // fontconfig and the usual paths
  };
  struct Metrics {
    float ascender = 0;
    float descender = 0;  // negative below the baseline
    float lineHeight = 0;
  };
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    float advance = 0;
    bool missing = false;                // no face has the code point: the font's missing-glyph shape
    bool ownColors = false;              // a colour glyph (emoji): drawn as it is, not in the text's colour
    std::vector<std::uint8_t> coverage;  // ordinary glyphs: width * height alpha, rows from the top
    std::vector<std::uint8_t> rgba;      // colour glyphs: width * height * 4, straight alpha, rows from the top
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens the font; false with a message naming the package to install.
  bool Load(const Options& options, std::string* error);
  bool ok() const;
  const std::string& path() const { return path_; }
  const std::string& familyName() const { return family_; }
  // True when a loaded face maps the code point to a real glyph.
  bool HasGlyph(char32_t c) const;
  // True when the colour emoji face was found.
  bool hasColorEmoji() const;
  Metrics GetMetrics(int pixelSize) const;
  // The glyph at pixelSize pixels per em; a colour glyph comes from the
  // emoji face's nearest bitmap size, scaled to that size.
  Bitmap Render(char32_t c, int pixelSize) const;

  static constexpr const char* kPackageHint = "fonts-wqy-microhei";
  static constexpr const char* kEmojiPackageHint = "fonts-noto-color-emoji";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::string family_;
};

}  // namespace engine::ui
