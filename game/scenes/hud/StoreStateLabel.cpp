#include "game/scenes/hud/StoreStateLabel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/BooleanManager.h"

namespace game {

void StoreStateLabel::LateUpdate() {
  // The player adds the flags when it is created; a HUD without a player has none.
  if (!flags_) flags_ = scene().FindObjectOfType<BooleanManager>(true);
  if (!Label || !flags_) return;
  const int closed = flags_->IsClosed ? 1 : 0;
  if (closed == shown_) return;
  shown_ = closed;
  Label->text = TextFor(closed != 0);
  Label->color = closed ? Palette::SignRed : Palette::SignGreen;
}

void StoreStateLabel::Fields(engine::FieldVisitor& f) { f.Field("Label", Label); }

}  // namespace game
