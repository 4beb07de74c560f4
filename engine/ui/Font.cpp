#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::ui {

namespace {

// A glyph every candidate must have: the first character of the shop's balance line.
constexpr char32_t kProbe = U'店';
// A glyph the emoji face must have (a red apple).
constexpr char32_t kEmojiProbe = 0x1F34E;

struct Candidate {
  std::string path;
  int index = 0;
};

// fontconfig's best match for a family, if it really has the probe character
// (fontconfig answers with some other family when the asked one is missing).
bool MatchFamily(const char* family, char32_t probe, Candidate& out) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return false;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, probe)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out.path = reinterpret_cast<const char*>(file);
      out.index = index;
      found = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// Matches for the families first, then the usual install paths.
std::vector<Candidate> SystemCandidates(std::initializer_list<const char*> families, char32_t probe,
                                        std::initializer_list<const char*> paths) {
  std::vector<Candidate> list;
  if (FcInit()) {
    for (const char* family : families) {
      Candidate c;
      if (MatchFamily(family, probe, c)) list.push_back(c);
    }
  }
  for (const char* p : paths) list.push_back({p, 0});
  return list;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The bitmap size (strike) of a fixed-size face nearest to pixelSize: the
// smallest one at least that large, else the largest, so glyphs are scaled down.
int NearestStrike(FT_Face face, int pixelSize) {
  int best = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const FT_Pos ppem = face->available_sizes[i].y_ppem, bestPpem = face->available_sizes[best].y_ppem;
    const FT_Pos want = static_cast<FT_Pos>(pixelSize) * 64;
    const bool fits = ppem >= want, bestFits = bestPpem >= want;
    if ((fits && (!bestFits || ppem < bestPpem)) || (!fits && !bestFits && ppem > bestPpem)) best = i;
  }
  return best;
}

// How much of the source span [a0, a1) falls into source pixel i.
double Overlap(double a0, double a1, int i) {
  return std::max(0.0, std::min(a1, static_cast<double>(i + 1)) - std::max(a0, static_cast<double>(i)));
}

// Pixel (x, y) of a premultiplied BGRA bitmap scaled down by sx, sy source
// pixels per pixel: the average of the source area it covers, as straight RGBA.
void AreaAverage(const FT_Bitmap& bm, double sx, double sy, int x, int y, std::uint8_t* out) {
  const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
  double sum[4] = {0, 0, 0, 0}, area = 0;
  const int rows = static_cast<int>(bm.rows), cols = static_cast<int>(bm.width);
  for (int iy = static_cast<int>(y0); iy < std::min(rows, static_cast<int>(std::ceil(y1))); ++iy) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(iy) * bm.pitch;
    const double wy = Overlap(y0, y1, iy);
    for (int ix = static_cast<int>(x0); ix < std::min(cols, static_cast<int>(std::ceil(x1))); ++ix) {
      const double w = wy * Overlap(x0, x1, ix);
      for (int ch = 0; ch < 4; ++ch) sum[ch] += w * row[ix * 4 + ch];
      area += w;
    }
  }
  const double alpha = area > 0 ? sum[3] / area : 0;
  // Back from premultiplied: the atlas and the UI blend use straight alpha.
  for (int ch = 0; ch < 3; ++ch)
    out[2 - ch] = static_cast<std::uint8_t>(sum[3] > 0 ? std::clamp(std::lround(sum[ch] / sum[3] * 255), 0L, 255L) : 0);
  out[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
}

// A colour glyph of the emoji face, scaled from its bitmap size to pixelSize.
Font::Bitmap RenderColor(FT_Face face, FT_UInt index, int pixelSize) {
  Font::Bitmap b;
  const int strike = NearestStrike(face, pixelSize);
  if (FT_Select_Size(face, strike) != 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return b;
  const FT_GlyphSlot slot = face->glyph;
  const double scale = pixelSize * 64.0 / static_cast<double>(face->available_sizes[strike].y_ppem);
  b.advance = static_cast<float>(static_cast<double>(slot->advance.x) / 64.0 * scale);
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return b;
  b.ownColors = true;
  b.left = static_cast<int>(std::lround(slot->bitmap_left * scale));
  b.top = static_cast<int>(std::lround(slot->bitmap_top * scale));
  b.width = std::max(1, static_cast<int>(std::lround(bm.width * scale)));
  b.height = std::max(1, static_cast<int>(std::lround(bm.rows * scale)));
  const double sx = bm.width / static_cast<double>(b.width), sy = bm.rows / static_cast<double>(b.height);
  b.rgba.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      AreaAverage(bm, sx, sy, x, y, &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4]);
  return b;
}

// An ordinary outline glyph rendered at pixelSize.
Font::Bitmap RenderCoverage(FT_Face face, FT_UInt index, int pixelSize) {
  Font::Bitmap b;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return b;
  const FT_GlyphSlot slot = face->glyph;
  b.advance = static_cast<float>(slot->advance.x) / 64.0f;
  b.left = slot->bitmap_left;
  b.top = slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return b;
  b.width = static_cast<int>(bm.width);
  b.height = static_cast<int>(bm.rows);
  b.coverage.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
  for (int y = 0; y < b.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + b.width, b.coverage.begin() + static_cast<std::ptrdiff_t>(y) * b.width);
  }
  return b;
}

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;      // [0] the CJK face, then fallbacks
  std::vector<std::string> paths;  // the files of faces
  FT_Face emoji = nullptr;         // the colour emoji face, last of faces, when found
  ~Impl() {
    for (FT_Face f : faces) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
  // An outline face, or with color a colour bitmap face (fixed sizes, no
  // outlines), that has the probe character.
  FT_Face Open(const Candidate& c, bool color, char32_t probe) {
    if (!IsFile(c.path)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, c.path.c_str(), c.index, &face) != 0) return nullptr;
    const bool kind = color ? FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face) : FT_IS_SCALABLE(face);
    if (!kind || FT_Get_Char_Index(face, probe) == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }
  // The face that has c, and its glyph index; the first face with index 0 if none.
  std::pair<FT_Face, FT_UInt> Lookup(char32_t c) const {
    for (FT_Face f : faces)
      if (FT_UInt g = FT_Get_Char_Index(f, c); g != 0) return {f, g};
    return {faces.empty() ? nullptr : faces.front(), 0};
  }
  // Adds the first candidate that opens, unless its file is already in the chain.
  FT_Face AddFirst(const std::vector<Candidate>& candidates, bool color, char32_t probe) {
    for (const Candidate& c : candidates) {
      if (std::find(paths.begin(), paths.end(), c.path) != paths.end()) continue;
      if (FT_Face f = Open(c, color, probe)) {
        faces.push_back(f);
        paths.push_back(c.path);
        return f;
      }
    }
    return nullptr;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::ok() const { return !impl_->faces.empty(); }
bool Font::hasColorEmoji() const { return impl_->emoji != nullptr; }

bool Font::Load(const Options& options, std::string* error) {
  impl_ = std::make_unique<Impl>();
  path_.clear();
  family_.clear();
  if (FT_Init_FreeType(&impl_->library) != 0) {
    if (error) *error = "the font library (FreeType) could not start; texts will not be drawn";
    impl_->library = nullptr;
    return false;
  }
  std::vector<Candidate> candidates;
  if (!options.path.empty()) candidates.push_back({options.path, 0});
  if (options.searchSystemFonts) {
    const auto system = SystemCandidates(
        {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Zen Hei", "Source Han Sans SC"}, kProbe,
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"});
    candidates.insert(candidates.end(), system.begin(), system.end());
  }
  FT_Face first = impl_->AddFirst(candidates, false, kProbe);
  if (!first) {
    if (error)
      *error = std::string(
                   "no font with Chinese characters was found (looked for WenQuanYi Micro Hei and Noto Sans "
                   "CJK); texts will not be drawn. Install the Debian package ") +
               kPackageHint + " (apt-get install " + kPackageHint + ")";
    return false;
  }
  path_ = impl_->paths.front();
  family_ = first->family_name ? first->family_name : "";
  if (options.searchSystemFonts) {
    // A Latin face for the odd symbol the CJK face lacks, then the emoji.
    impl_->AddFirst(SystemCandidates({"DejaVu Sans"}, U'A', {}), false, U'A');
    impl_->emoji = impl_->AddFirst(
        SystemCandidates({"Noto Color Emoji"}, kEmojiProbe, {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}),
        true, kEmojiProbe);
  }
  return true;
}

bool Font::HasGlyph(char32_t c) const {
  for (FT_Face f : impl_->faces)
    if (FT_Get_Char_Index(f, c) != 0) return true;
  return false;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
  Metrics m;
  if (!ok()) return m;
  FT_Face f = impl_->faces.front();
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
  m.ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  m.descender = static_cast<float>(f->size->metrics.descender) / 64.0f;
  m.lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
  if (m.lineHeight <= 0) m.lineHeight = m.ascender - m.descender;
  return m;
}

Font::Bitmap Font::Render(char32_t c, int pixelSize) const {
  if (!ok()) return {};
  auto [face, index] = impl_->Lookup(c);
  pixelSize = std::max(1, pixelSize);
  Bitmap b = face == impl_->emoji ? RenderColor(face, index, pixelSize) : RenderCoverage(face, index, pixelSize);
  b.missing = index == 0;
  return b;
}

}  // namespace engine::ui
