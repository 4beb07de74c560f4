#include "game/scenes/hud/HudPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void HudPanel::Show() { gameObject().SetActive(true); }

void HudPanel::Hide() { gameObject().SetActive(false); }

}  // namespace game
