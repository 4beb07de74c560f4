/*
 * Keeps the picture on a plate in step with its text. Refresh runs at the start and after each
 * frame's updates, returns at once while the text is unchanged, and otherwise hides the face or
 * gives it a material from the shared cache.
 */
#include "game/art/WorldText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/art/ArtCache.h"
#include "game/art/TextPicture.h"

namespace game {

void WorldText::Refresh() {
  // drawn_ lets the first call through even for an empty text, which already equals shown_, so
  // that the face gets hidden.
  if (drawn_ && text == shown_) return;
  auto* face = gameObject().GetComponent<engine::MeshRenderer>();
  auto* ui = engine().services().Find<engine::ui::UiSystem>();
  // Leaves before anything is recorded, so the next frame tries again until a renderer is there.
  if (!face) return;
  drawn_ = true;
  shown_ = text;
  face->enabled = !text.empty() && ui && ui->font().ok();
  if (!face->enabled) return;
  // The key holds all that shapes the picture, size, ink and text, so plates share a material only
  // when they look the same.
  const std::string key = "WorldText/" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) + "/" +
                          std::to_string(ink.r) + "," + std::to_string(ink.g) + "," + std::to_string(ink.b) + "/" +
                          text;
  face->SetSharedMaterial(ArtCache::Of(engine()).GetMaterial(key, [&] {
    // Blended, so that only the letters show over the plate.
    engine::Material m(engine::Color(1, 1, 1, 0.99f), key);
    m.mainTexture = TextPicture::Draw(ui->font(), text, pixelWidth, pixelHeight, ink);
    return m;
  }));
}

void WorldText::Fields(engine::FieldVisitor& f) {
  f.Field("text", text);
  f.Field("ink", ink);
  f.Field("pixelWidth", pixelWidth);
  f.Field("pixelHeight", pixelHeight);
}

}  // namespace game
