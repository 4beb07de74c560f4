#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Button;
}

// Holds the twenty on-screen action buttons of the HUD (scene-set).
class VornLinker : public engine::Behaviour {
 public:
  engine::ui::Button* BtnInteract = nullptr;
  engine::ui::Button* TurnOff = nullptr;
  engine::ui::Button* Shop = nullptr;
  engine::ui::Button* Customization = nullptr;
  engine::ui::Button* LeaveCash = nullptr;
  engine::ui::Button* SettingBtn = nullptr;
  engine::ui::Button* TutorialBtn = nullptr;
  engine::ui::Button* ActiveEraser = nullptr;
  engine::ui::Button* EmptyHand = nullptr;
  engine::ui::Button* SoundBtn = nullptr;
  engine::ui::Button* PickUp = nullptr;
  engine::ui::Button* DataPrompt = nullptr;
  engine::ui::Button* DropBtn = nullptr;
  engine::ui::Button* UnpackItem = nullptr;
  engine::ui::Button* RotateLeft = nullptr;
  engine::ui::Button* RotateRight = nullptr;
  engine::ui::Button* PlaceBtn = nullptr;
  engine::ui::Button* MoveBtn = nullptr;
  engine::ui::Button* FillShelfBtn = nullptr;
  engine::ui::Button* ChangePriceBtn = nullptr;

  void Fields(engine::FieldVisitor& f) override;
};
