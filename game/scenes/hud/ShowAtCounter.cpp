#include "game/scenes/hud/ShowAtCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/BooleanManager.h"

namespace game {

void ShowAtCounter::Update() {
  // The player adds the flags when it is created; a HUD without a player has none.
  if (!flags_) flags_ = scene().FindObjectOfType<BooleanManager>(true);
  const bool shown = flags_ && flags_->IsLocked;
  if (Panel && Panel->activeSelf() != shown) Panel->SetActive(shown);
}

void ShowAtCounter::Fields(engine::FieldVisitor& f) { f.Field("Panel", Panel); }

}  // namespace game
