#include "game/scenes/ShopFrontName.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "game/core/VornRef.h"

namespace game {

namespace {

using engine::ui::Font;

// Width of a line of glyphs at pixelSize.
float LineWidth(const std::vector<Font::Bitmap>& glyphs) {
  float width = 0;
  for (const Font::Bitmap& g : glyphs) width += g.advance;
  return width;
}

std::vector<Font::Bitmap> Glyphs(const Font& font, const std::u32string& text, int pixelSize) {
  std::vector<Font::Bitmap> glyphs;
  for (char32_t c : text) glyphs.push_back(font.Render(c, pixelSize));
  return glyphs;
}

// Puts one glyph on the image with its pen at (x, baseline), rows from the top.
void Blit(engine::Image& image, const Font::Bitmap& g, int penX, int baseline) {
  for (int row = 0; row < g.height; ++row)
    for (int col = 0; col < g.width; ++col) {
      const int x = penX + g.left + col, y = baseline - g.top + row;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      std::uint8_t* out = image.pixel(x, y);
      const std::size_t i = static_cast<std::size_t>(row * g.width + col);
      if (g.ownColors) {
        std::copy_n(&g.rgba[i * 4], 4, out);
      } else {
        out[0] = out[1] = out[2] = 255;
        out[3] = std::max(out[3], g.coverage[i]);
      }
    }
}

}  // namespace

std::shared_ptr<engine::Image> ShopFrontName::Draw(const Font& font, std::string_view name) {
  auto image = std::make_shared<engine::Image>(kHeight * kAspect, kHeight);
  const std::u32string text = engine::ui::Utf8::Decode(name);
  int pixelSize = kHeight * 3 / 4;
  std::vector<Font::Bitmap> glyphs = Glyphs(font, text, pixelSize);
  const float room = static_cast<float>(image->width) * 0.94f;
  if (const float width = LineWidth(glyphs); width > room) {
    pixelSize = std::max(8, static_cast<int>(static_cast<float>(pixelSize) * room / width));
    glyphs = Glyphs(font, text, pixelSize);
  }
  const Font::Metrics m = font.GetMetrics(pixelSize);
  const int baseline = static_cast<int>((static_cast<float>(kHeight) + m.ascender + m.descender) / 2);
  float pen = (static_cast<float>(image->width) - LineWidth(glyphs)) / 2;
  for (const Font::Bitmap& g : glyphs) {
    Blit(*image, g, static_cast<int>(pen), baseline);
    pen += g.advance;
  }
  return image;
}

void ShopFrontName::LateUpdate() {
  const auto* prefs = engine().services().Find<engine::Preferences>();
  auto* ui = engine().services().Find<engine::ui::UiSystem>();
  if (!prefs || !ui || !Face || !Face->sharedMaterial()) return;
  const std::string name = prefs->GetString(VornRef::NameStore);
  if (drawn_ && name == shown_) return;
  drawn_ = true;
  shown_ = name;
  if (!ui->font().ok()) return;
  auto material = Face->sharedMaterial()->Clone();
  material->mainTexture = Draw(ui->font(), name);
  Face->SetSharedMaterial(material);
}

void ShopFrontName::Fields(engine::FieldVisitor& f) { f.Field("Face", Face); }

}  // namespace game
