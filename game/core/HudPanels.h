#pragma once

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

// The HUD's eleven panels, named as their scene objects. The controller's
// references (VornUI) and what the HUD builder hands back (HudRefs) are both
// this table. The HUD starts with every panel hidden except PanelController
// and PanelJoystick.
struct HudPanels {
  engine::GameObject* PanelLoginName = nullptr;  // store naming
  engine::GameObject* PanelComputer = nullptr;   // ordering computer screen
  engine::GameObject* PanelSettings = nullptr;
  engine::GameObject* PanelTutorial0 = nullptr;
  engine::GameObject* PanelTutorial1 = nullptr;
  engine::GameObject* PanelTutorial2 = nullptr;   // shown only by scene bindings
  engine::GameObject* PanelGhost = nullptr;       // placement controls
  engine::GameObject* PanelColorize = nullptr;    // colour editor
  engine::GameObject* PanelPrices = nullptr;      // price dialog
  engine::GameObject* PanelController = nullptr;  // the action-button layer
  engine::GameObject* PanelJoystick = nullptr;    // movement joystick

  void PanelFields(engine::FieldVisitor& f);
};
