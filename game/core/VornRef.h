#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The preference keys shared across the game scene.
class VornRef {
 public:
  VornRef() = delete;

  static inline const std::string NameStore = "storeName";
  static inline const std::string DoorStatusA = "doorA";  // no operation uses it
  static inline const std::string DoorStatusB = "doorB";  // no operation uses it
  static inline const std::string DoorStatusC = "doorC";  // no operation uses it
  static inline const std::string ValueResolution = "resolution";
  static inline const std::string ValueLookX = "LookXValue";
  static inline const std::string ValueLookY = "LookYValue";
  static inline const std::string ValueCashier = "CashierLook";
  static inline const std::string StoreLevel = "LevelStore";
  static inline const std::string CashValue = "CashValue";
  // A prefix: the stored keys add one channel letter, "r", "g", "b" or "a".
  static inline const std::string ColorMode = "_Color";
  static inline const std::string ExpandBoxOne = "_BoxOne";
  static inline const std::string ExpandBoxTwo = "_BoxTwo";
  static inline const std::string ContainerGamePlay = "GamePlayContainers";
  // Not used: shelf rows keep one key per slot.
  static inline const std::string ContainerShelf = "ShelfDataContainer";
  static inline const std::string LevelPickedValue = "LevelPicker";
};

// The store-naming panel. Added to the panel's object each time the panel is
// opened; it finds the confirm button and the name field when it is added.
class LoginPanel : public engine::Behaviour {
 public:
  engine::ui::Button* BtnVerifie = nullptr;      // confirm
  engine::ui::InputField* fieldValue = nullptr;  // the name
  bool BlockPip = false;                         // nothing reads it

  void Awake() override;
  // The confirm button shows only while a name is typed.
  void LateUpdate() override;
  // Saves and shows the typed name; starts the tutorial unless it is blocked.
  void NextTutorial();

  void Fields(engine::FieldVisitor& f) override;
};
