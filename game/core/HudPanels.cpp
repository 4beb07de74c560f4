/*
 * Hands every panel pointer of the table, with its name, to a field visitor; a panel added to the
 * struct needs its own line here to be visited.
 */
#include "game/core/HudPanels.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

void HudPanels::PanelFields(engine::FieldVisitor& f) {
  f.Field("PanelLoginName", PanelLoginName);
  f.Field("PanelComputer", PanelComputer);
  f.Field("PanelSettings", PanelSettings);
  f.Field("PanelTutorial0", PanelTutorial0);
  f.Field("PanelTutorial1", PanelTutorial1);
  f.Field("PanelTutorial2", PanelTutorial2);
  f.Field("PanelGhost", PanelGhost);
  f.Field("PanelColorize", PanelColorize);
  f.Field("PanelPrices", PanelPrices);
  f.Field("PanelController", PanelController);
  f.Field("PanelJoystick", PanelJoystick);
}
