#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/core/HudPanels.h"

// Holds the HUD's panels (scene-set) and runs the tutorial.
class VornUI : public engine::Behaviour, public HudPanels {
 public:
  // true: the first page, then after 2 s the second page and an interstitial;
  // false: the second page and an interstitial at once.
  void SetTutorialFirstTime(bool Mode);
  // The 2-second step of the tutorial.
  engine::Coroutine LoadingAction();

  void Fields(engine::FieldVisitor& f) override { PanelFields(f); }

 private:
  void ShowSecondPage();
};
