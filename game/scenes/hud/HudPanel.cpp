/*
 * Finds or adds one HudPanel per panel object, then switches that object's active flag through it.
 */
#include "game/scenes/hud/HudPanel.h"

#include "engine/core/GameObject.h"

namespace game {

HudPanel& HudPanel::Of(engine::GameObject& panel) {
  if (auto* p = panel.GetComponent<HudPanel>()) return *p;
  return panel.AddComponent<HudPanel>();
}

void HudPanel::Show() { gameObject().SetActive(true); }

void HudPanel::Hide() { gameObject().SetActive(false); }

}  // namespace game
