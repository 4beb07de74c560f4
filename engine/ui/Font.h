#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// The UI's typeface: a CJK font found through fontconfig or the usual install
// paths, with a Latin fallback for anything it lacks. Every text the player
// can type, Chinese included, must render, so a missing font is reported by
// name of the package that provides one.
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
    std::vector<std::uint8_t> coverage;  // width * height, rows from the top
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
  Metrics GetMetrics(int pixelSize) const;
  Bitmap Render(char32_t c, int pixelSize) const;

  static constexpr const char* kPackageHint = "fonts-wqy-microhei";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::string family_;
};

}  // namespace engine::ui
