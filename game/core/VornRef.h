#pragma once

#include <string>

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
  // 1 once the player has been told where an emptied box goes.
  static inline const std::string HintEmptyBox = "HintEmptyBox";
};
