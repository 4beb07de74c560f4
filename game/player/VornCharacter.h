#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The player behaviour VornCharacter lives here; it adds the two shared
// behaviours below to the player's object when the player is created.

// The game-state flags that several behaviours read in the same frame. One per
// scene, on the player's object; never saved.
class BooleanManager : public engine::Behaviour {
 public:
  bool IsLocked = false;
  bool IsEraser = false;
  bool IsHoldingBox = false;
  bool IsClosed = true;  // the store opens when the sign door turns
  bool IsHoldingBigBox = false;
  bool IsMovingObject = false;
  bool IsStoreStart = false;
  bool IsCharacterBlocked = false;
  bool IsBusyWithItems = false;
  bool IsCheckingMethode = false;
  bool IsMoveCameraForPay = false;

  void Fields(engine::FieldVisitor& f) override {
    f.Field("IsLocked", IsLocked);
    f.Field("IsEraser", IsEraser);
    f.Field("IsHoldingBox", IsHoldingBox);
    f.Field("IsClosed", IsClosed);
    f.Field("IsHoldingBigBox", IsHoldingBigBox);
    f.Field("IsMovingObject", IsMovingObject);
    f.Field("IsStoreStart", IsStoreStart);
    f.Field("IsCharacterBlocked", IsCharacterBlocked);
    f.Field("IsBusyWithItems", IsBusyWithItems);
    f.Field("IsCheckingMethode", IsCheckingMethode);
    f.Field("IsMoveCameraForPay", IsMoveCameraForPay);
  }
};

// The remembered eraser choice ("true" or "false"), restored when the player
// leaves the checkout.
class StringsManager : public engine::Behaviour {
 public:
  std::string ModeActiveErased = "false";

  void Fields(engine::FieldVisitor& f) override { f.Field("ModeActiveErased", ModeActiveErased); }
};
