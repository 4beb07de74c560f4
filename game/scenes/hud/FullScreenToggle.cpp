/*
 * Flips the screen's full-screen flag and swaps the icon's picture to match it.
 */
#include "game/scenes/hud/FullScreenToggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace game {

void FullScreenToggle::Flip() { engine().screen().fullScreen = !engine().screen().fullScreen; }

void FullScreenToggle::LateUpdate() {
  const engine::Sprite* shown = engine().screen().fullScreen ? IconOn : IconOff;
  // Compares images, so SetSprite runs only when the picture changes; unset pointers are skipped.
  if (Icon && shown && Icon->sprite.image != shown->image) Icon->SetSprite(shown);
}

void FullScreenToggle::Fields(engine::FieldVisitor& f) { f.Field("Icon", Icon); }

}  // namespace game
