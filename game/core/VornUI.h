#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class GameObject;
}

// Holds the HUD's panels (scene-set) and runs the tutorial.
class VornUI : public engine::Behaviour {
 public:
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

  // true: the first page, then after 2 s the second page and an interstitial;
  // false: the second page and an interstitial at once.
  void SetTutorialFirstTime(bool Mode);
  // The 2-second step of the tutorial.
  engine::Coroutine LoadingAction();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void ShowSecondPage();
};
