/*
 * Checks the saved store name every frame, but redraws the sign's texture only when the name
 * differs from the last one handled.
 */
#include "game/scenes/ShopFrontName.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "game/art/TextPicture.h"
#include "game/core/StoreName.h"

namespace game {

std::shared_ptr<engine::Image> ShopFrontName::Draw(const engine::ui::Font& font, std::string_view name) {
  return TextPicture::Draw(font, name, kHeight * kAspect, kHeight, engine::Color::white());
}

void ShopFrontName::LateUpdate() {
  const auto* prefs = engine().services().Find<engine::Preferences>();
  auto* ui = engine().services().Find<engine::ui::UiSystem>();
  // Nothing is recorded on this way out, so the next frame tries again.
  if (!prefs || !ui || !Face || !Face->sharedMaterial()) return;
  const std::string name = StoreName::Read(*prefs);
  // drawn_ lets the first pass through even if the saved name is empty, like shown_ at the start.
  if (drawn_ && name == shown_) return;
  drawn_ = true;
  shown_ = name;
  if (!ui->font().ok()) return;
  // Works on a copy, leaving the shared material as it was.
  auto material = Face->sharedMaterial()->Clone();
  material->mainTexture = Draw(ui->font(), name);
  Face->SetSharedMaterial(material);
}

void ShopFrontName::Fields(engine::FieldVisitor& f) { f.Field("Face", Face); }

}  // namespace game
