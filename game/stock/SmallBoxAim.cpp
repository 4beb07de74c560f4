#include "game/stock/SmallBoxAim.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/BooleanManager.h"
#include "game/core/ContextButton.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/GhostSpot.h"
#include "game/stock/KeepClear.h"
#include "game/stock/PlayerAim.h"
#include "game/stock/ShelfAim.h"
#include "game/stock/VornBox.h"

namespace {

// The marker's height on the floor; on another small box it stacks.
constexpr float kMarkerFloor = 0.3718468f;

bool IsSmallBox(const engine::GameObject& o) { return std::string_view(o.name).substr(0, 15) == "Interactive Box"; }

// Half the size of the box as it will stand once put down.
engine::Vector3 Footprint(const VornBox* box) {
  const auto* shape = box ? box->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
  return shape ? engine::Vector3::Scale(shape->size, box->OriginalScale) * 0.5f : engine::Vector3::zero();
}

void ShowVerdict(const PlayerAim& aim, VornBox& box, bool clear) {
  const VornController* hub = aim._VornController.get();
  if (!box.InteractedOBJ || !hub) return;
  GhostSpot::Tint(GhostSpot::Renderers(box.InteractedOBJ->gameObject()), clear ? hub->NormalColor : hub->WrongColor);
}

}  // namespace

bool SmallBoxAim::Look(PlayerAim& aim, VornLinker& buttons, int layer, engine::GameObject& hit) {
  aim.CloseOutline();
  aim.InteractHistroy.clear();
  if (aim.BoxHolding) aim.BoxHolding->ActivateBigOutline(false);
  ContextButton::Show(buttons.UnpackItem, false);
  if (layer != GameLayers::kSmallBox) {
    aim.CloseBoxPanel();
    return false;
  }
  const BooleanManager& flags = *aim.BOOL;
  const bool placing = flags.IsMovingObject || flags.IsHoldingBigBox;
  // A station's button offered a moment ago must not act while a box is in sight.
  ContextButton::Withdraw(buttons.BtnInteract);
  if (placing || !IsSmallBox(hit)) {
    // Not while placing; and a layer-6 object that is not a box offers nothing.
    if (!placing) aim.CloseBoxPanel();
    return true;
  }
  VornBox* box = hit.GetComponent<VornBox>();
  if (box) {
    box->ActivateBigOutline(true);
    aim.InteractHistroy.emplace_back(box);
  }
  if (aim.InventoryPanel) aim.InventoryPanel->ActivateInventory(box, true);
  if (aim._VornController) aim._VornController->SetOutline(true);
  return true;
}

bool SmallBoxAim::Carry(PlayerAim& aim, VornLinker& buttons, const engine::RaycastHit& hit) {
  const engine::Vector3 point = hit ? hit.point : engine::Vector3::zero();
  engine::GameObject* target = hit.gameObject();
  VornBox* box = aim.BoxHolding.get();
  if (target && ShelfAim::IsShelfPart(*target)) {
    ShelfAim::Carrying(aim, buttons, *target);
    ContextButton::Show(buttons.DropBtn, false);
    if (box) box->SetHide();
    return true;
  }
  ShelfAim::LeaveShelves(aim, buttons);
  const float fixedY = target && IsSmallBox(*target) ? point.y : kMarkerFloor;
  const bool spot = target && point.x != 0 && point.z != 0;
  // The marker still shows over a spot that must stay clear, in the wrong colour.
  const bool clear = spot && !KeepClear::Covers(target->transform().engine().services().Get<engine::PhysicsWorld>(),
                                                point, Footprint(box));
  if (spot && box) {
    box->SetPosLocated(point, fixedY);
    ShowVerdict(aim, *box, clear);
  }
  if (!spot && box) box->SetHide();
  ContextButton::Show(buttons.DropBtn, true);
  ContextButton::SetInteractable(buttons.DropBtn, clear);
  return false;
}
