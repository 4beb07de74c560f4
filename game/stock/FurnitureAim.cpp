#include "game/stock/FurnitureAim.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/BooleanManager.h"
#include "game/core/ContextButton.h"
#include "game/core/VornLinker.h"
#include "game/stock/PlayerAim.h"
#include "game/stock/VornReference.h"

void FurnitureAim::Offer(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit) {
  const BooleanManager& flags = *aim.BOOL;
  if (flags.IsMovingObject || flags.IsHoldingBox || flags.IsHoldingBigBox) return;
  // The button moves what is looked at now, even when the view passed
  // straight from one piece to the next.
  aim.OBJMoving = &hit.transform();
  // The eraser mode offers no moving, also when it was switched on while looking.
  if (aim.Erasing()) {
    ContextButton::Show(buttons.MoveBtn, false);
    return;
  }
  ContextButton::Offer(buttons.MoveBtn, [a = &aim] { Move(*a); });
}

VornReference* FurnitureAim::Moved(const PlayerAim& aim) {
  if (!aim.OBJMoving) return nullptr;
  engine::GameObject& object = aim.OBJMoving->gameObject();
  if (auto* own = object.GetComponentInParent<VornReference>()) return own;
  return object.GetComponentInChildren<VornReference>(true);
}

void FurnitureAim::Step(PlayerAim& aim, const engine::RaycastHit& hit) {
  // No point puts the ghost at the world's origin.
  if (VornReference* moved = Moved(aim)) moved->SetPositionGhost(hit ? hit.point : engine::Vector3::zero(), true);
}

void FurnitureAim::Move(PlayerAim& aim) {
  aim.PlayClick();
  aim.BOOL->IsMovingObject = true;
  aim.ShowGhostPanel(true);
  VornLinker* buttons = aim.Linker();
  if (!buttons) return;
  ContextButton::Offer(buttons->PlaceBtn, [a = &aim] { Place(*a); });
  ContextButton::Offer(buttons->RotateLeft, [a = &aim] { Rotate(*a, 90); });
  ContextButton::Offer(buttons->RotateRight, [a = &aim] { Rotate(*a, -90); });
  ContextButton::Show(buttons->MoveBtn, false);
}

void FurnitureAim::Rotate(PlayerAim& aim, float degrees) {
  aim.PlayClick();
  if (VornReference* moved = Moved(aim)) moved->RotationTo.y += degrees;
}

void FurnitureAim::Place(PlayerAim& aim) {
  aim.PlayClick();
  aim.EndPlacing();
  if (VornReference* moved = Moved(aim)) moved->DropIt();
  aim.BOOL->IsMovingObject = false;
}
