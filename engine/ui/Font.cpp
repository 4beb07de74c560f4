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

struct Candidate {
  std::string path;
  int index = 0;
};

// fontconfig's best match for a family, if it really is that family and has CJK.
bool MatchFamily(const char* family, Candidate& out) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return false;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* matched = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, kProbe)) {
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

std::vector<Candidate> SystemCandidates() {
  std::vector<Candidate> list;
  if (FcInit()) {
    for (const char* family :
         {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Zen Hei", "Source Han Sans SC"}) {
      Candidate c;
      if (MatchFamily(family, c)) list.push_back(c);
    }
  }
  for (const char* p :
       {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"})
    list.push_back({p, 0});
  return list;
}

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;  // [0] the CJK face, then fallbacks
  ~Impl() {
    for (FT_Face f : faces) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
  FT_Face Open(const std::string& path, int index) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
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
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::ok() const { return !impl_->faces.empty(); }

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
    auto system = SystemCandidates();
    candidates.insert(candidates.end(), system.begin(), system.end());
  }
  for (const Candidate& c : candidates) {
    FT_Face face = impl_->Open(c.path, c.index);
    if (!face) continue;
    if (FT_Get_Char_Index(face, kProbe) == 0) {
      FT_Done_Face(face);
      continue;
    }
    impl_->faces.push_back(face);
    path_ = c.path;
    family_ = face->family_name ? face->family_name : "";
    break;
  }
  if (impl_->faces.empty()) {
    if (error)
      *error = std::string(
                   "no font with Chinese characters was found (looked for WenQuanYi Micro Hei and Noto Sans "
                   "CJK); texts will not be drawn. Install the Debian package ") +
               kPackageHint + " (apt-get install " + kPackageHint + ")";
    return false;
  }
  // A Latin face for the odd symbol the CJK face lacks.
  if (options.searchSystemFonts && FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    if (pattern) {
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
          const std::string p = reinterpret_cast<const char*>(file);
          if (p != path_)
            if (FT_Face f = impl_->Open(p, index)) impl_->faces.push_back(f);
        }
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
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
  Bitmap b;
  if (!ok()) return b;
  auto [face, index] = impl_->Lookup(c);
  b.missing = index == 0;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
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

}  // namespace engine::ui
