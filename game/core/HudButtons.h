#pragma once

namespace engine {
class FieldVisitor;
namespace ui {
class Button;
}
}  // namespace engine

// The twenty on-screen action buttons of the HUD, named as their scene
// objects. The controller's references (VornLinker) and what the HUD builder
// hands back (HudRefs) are both this table.
struct HudButtons {
  engine::ui::Button* BtnInteract = nullptr;
  engine::ui::Button* TurnOff = nullptr;  // on the computer screen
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

  void ButtonFields(engine::FieldVisitor& f);
};
