#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "vornkit/IStoreStatus.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class CashRegister;
class Door;
class TriggerShelf;
class VornBox;
class VornController;
class VornLinker;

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

// The remembered eraser choice ("true" or "false"), restored when the player
// leaves the checkout.
class StringsManager : public engine::Behaviour {
 public:
  std::string ModeActiveErased = "false";

  void Fields(engine::FieldVisitor& f) override { f.Field("ModeActiveErased", ModeActiveErased); }
};

// The first-person player: walks, looks, and every frame decides from what the
// camera points at which context buttons are offered. It never touches the
// world directly; every action starts from a button.
class VornCharacter : public engine::Behaviour {
 public:
  // Movement and camera.
  engine::Ref<engine::CharacterController> _Controller;
  engine::Ref<VornController> _VornController;
  engine::Ref<BooleanManager> BOOL;
  engine::Ref<StringsManager> STINGCONTROLLER;
  engine::Ref<CashRegister> CashData;
  float SpeedMovement = 8;
  float SenstiveCamX = 6;
  float SenstiveCamY = 6;
  float Distance = 6;
  engine::Ref<engine::Transform> CameraTransform;
  engine::Vector3 PositionCamera;
  engine::Vector3 RotationCamera;
  // Targeting.
  engine::Ref<engine::Transform> Eraser;
  engine::Ref<engine::Transform> HolderBox;
  int SkipMask = 0;  // layers the carrying ray ignores
  engine::Ref<engine::Transform> DoorActive;
  engine::Ref<engine::Transform> OBJMoving;
  engine::Ref<engine::Transform> SelectedTarget;
  engine::Ref<engine::Transform> LastActiveItem;
  engine::Ref<engine::Transform> LastShelf;
  engine::Ref<VornBox> BoxHolding;
  std::vector<engine::Ref<VornBox>> InteractHistroy;
  // Not in Fields() until shelf rows exist as a type of their own.
  std::vector<engine::Ref<TriggerShelf>> ShelfingTriggers;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The look sensitivities from the settings (cashier ones at the counter).
  void ManagerCamera();
  // The targeting pass: what the camera looks at decides the context buttons.
  void ManagerLogic();
  // The 2-second glide to the terminal view (Moving) or back to the saved pose.
  engine::Coroutine ResetCameraPosition(bool Moving);
  // Switches off the outline of every box the pass outlined, and the controller's set.
  void CloseOutline();
  void SetEraser(bool Status);
  // The catalogue icon named IcnName, or null.
  const engine::Sprite* IconItem(const std::string& IcnName) const;

  // Button handlers.
  void SetComputer();        // on BtnInteract at the computer
  void SetDoor(Door& door);  // on BtnInteract at a door
  void LeaveCashier();       // on LeaveCash

  void Fields(engine::FieldVisitor& f) override;

 private:
  VornLinker* Linker() const;
  void HideContextButtons(VornLinker& linker);
  void CheckoutStep(VornLinker& linker, engine::GameObject& hit);
  void StationStep(VornLinker& linker, int layer, engine::GameObject* hit);
  void Glow(engine::GameObject& object);
  void PlayClick();
  void EnterCashier();
};
