#pragma once

#include "engine/core/Behaviour.h"
#include "vornkit/IStoreStatus.h"

// The game-state flags that several behaviours read in the same frame. One per
// scene, on the player's object; never saved.
class BooleanManager : public engine::Behaviour, public Vornkit::Intefaces::IStoreStatus {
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

  void SetStoreClosed(bool closed) override { IsClosed = closed; }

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
