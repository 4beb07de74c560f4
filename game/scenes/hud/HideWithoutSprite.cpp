/*
 * Sets the sibling Image's alpha to 1 or 0 on every LateUpdate, overriding other alpha values.
 */
#include "game/scenes/hud/HideWithoutSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void HideWithoutSprite::LateUpdate() {
  if (auto* img = gameObject().GetComponent<engine::ui::Image>()) img->color.a = img->hasSprite() ? 1.0f : 0.0f;
}

}  // namespace game
