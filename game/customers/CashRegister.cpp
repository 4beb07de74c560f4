#include "game/customers/CashRegister.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/IPlayer.h"

void CashRegister::Start() {
  BOOL = scene().FindObjectOfType<BooleanManager>(true);
  if (!CharacterManager) CharacterManager = scene().FindObjectOfType<IPlayer>(true);
}

engine::Vector3 CashRegister::StandingPoint() const {
  const engine::Vector3 base = FlyOut ? FlyOut->position() : transform().position();
  return base - Offset;
}

void CashRegister::Update() {
  if (!IsLocked || !CharacterManager) return;
  // The body leaves the physics world while it stands here, so nothing pushes
  // it off its spot; the leave button switches it on again.
  if (engine::CharacterController* body = CharacterManager->Body()) body->enabled = false;
  CharacterManager->transform().SetPosition(StandingPoint());
}

void CashRegister::Fields(engine::FieldVisitor& f) {
  f.Field("BOOL", BOOL);
  f.Field("IsLocked", IsLocked);
  f.Field("FlyOut", FlyOut);
  f.Field("UsingCharacter", UsingCharacter);
  f.Field("FacePosition", FacePosition);
  f.Field("ContainerItems", ContainerItems);
  f.Field("BankInput", BankInput);
  f.Field("CameraReference", CameraReference);
  f.Field("Slots", Slots);
  f.Field("EndSlots", EndSlots);
  f.Field("CharacterManager", CharacterManager);
  f.Field("PriceTotal", PriceTotal);
  f.Field("TotalClients", TotalClients);
  f.Field("TotalItemScane", TotalItemScane);
  f.Field("IsBussy", IsBussy);
  f.Field("Clients", Clients);
  f.Field("CashItems", CashItems);
  f.Field("Offset", Offset);
}
