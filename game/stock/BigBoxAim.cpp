/*
 * Drives the unpacking of a big box from the player's aim. Offer binds UnpackItem to the box in
 * view; Unpack sets IsHoldingBigBox, which makes Offer refuse further boxes. Step then passes the
 * aimed point to the box's BigBoxGhost until Place sets the furniture up. Step, Rotate and Place
 * work on aim.BoxHolding, which Offer sets, so Step must run with a box there.
 */
#include "game/stock/BigBoxAim.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/BooleanManager.h"
#include "game/core/ContextButton.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/stock/BigBoxGhost.h"
#include "game/stock/PlayerAim.h"
#include "game/stock/VornBox.h"

bool BigBoxAim::Offer(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit) {
  const BooleanManager& flags = *aim.BOOL;
  // A prefix test, so a copy whose name continues after BigBox still matches.
  if (std::string_view(hit.name).substr(0, 6) != "BigBox" || flags.IsHoldingBigBox || flags.IsHoldingBox ||
      flags.IsMovingObject)
    return false;
  VornBox* box = hit.GetComponent<VornBox>();
  if (!box) return false;
  aim.BoxHolding = box;
  box->ActivateBigOutline(true);
  if (aim._VornController) aim._VornController->SetOutline(true);
  if (aim.Erasing()) {
    ContextButton::Show(buttons.UnpackItem, false);
    return true;
  }
  if (ContextButton::Visible(buttons.UnpackItem) || box->BoxInUse) return true;
  // The box is held through a Ref and tested on the click, since it may be destroyed between the
  // offer and the press.
  ContextButton::Offer(buttons.UnpackItem, [a = &aim, target = engine::Ref<VornBox>(box)] {
    if (target) Unpack(*a, *target);
  });
  return true;
}

void BigBoxAim::Step(PlayerAim& aim, VornLinker& buttons, const engine::RaycastHit& hit) {
  // Zero stands for no hit: aimed is derived from it below, and hides both PlaceBtn and the ghost
  // when false.
  const engine::Vector3 point = hit ? hit.point : engine::Vector3::zero();
  ContextButton::Offer(buttons.RotateLeft, [a = &aim] { Rotate(*a, 90); });
  ContextButton::Offer(buttons.RotateRight, [a = &aim] { Rotate(*a, -90); });
  BigBoxGhost& ghost = BigBoxGhost::Of(*aim.BoxHolding);
  // Wired once per box. Listeners left by an earlier box are dropped first, or one click would
  // call Place more than once.
  if (buttons.PlaceBtn && !ContextButton::Visible(buttons.PlaceBtn) && !ghost.BoxBigInislized) {
    buttons.PlaceBtn->onClick.RemoveAllListeners();
    buttons.PlaceBtn->onClick.AddListener([a = &aim] { Place(*a); });
    ghost.BoxBigInislized = true;
  }
  std::vector<engine::Ref<VornBox>>& outlined = aim.InteractHistroy;
  if (std::find(outlined.begin(), outlined.end(), aim.BoxHolding) == outlined.end()) outlined.push_back(aim.BoxHolding);
  const bool aimed = !(point == engine::Vector3::zero());
  ContextButton::Show(buttons.PlaceBtn, aimed);
  ghost.StartHoldBoxBig(point, aimed);
}

namespace {

// The heading, in 90-degree steps, that turns a piece's front (its +Z, where
// its rows open) from at towards the player's eye.
float Facing(engine::Vector3 at, const engine::Transform* eye) {
  if (!eye) return 0;
  const engine::Vector3 to = eye->position() - at;
  if (to.x == 0 && to.z == 0) return 0;
  // Yaw is measured from +Z towards +X: an eye 2 away along x and 0.5 along z gives about 76
  // degrees, 76 / 90 rounds to 1, and the heading is 90.
  const float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
  return std::round(yaw / 90) * 90;
}

}  // namespace

void BigBoxAim::Unpack(PlayerAim& aim, VornBox& box) {
  aim.PlayClick();
  box.BoxInUse = true;
  // A new piece starts with its front to the player, ready to be filled.
  BigBoxGhost::Of(box).RotationAxis = {0, Facing(box.transform().position(), aim.Eye()), 0};
  aim.ShowGhostPanel(true);
  aim.BOOL->IsHoldingBigBox = true;
  if (VornLinker* buttons = aim.Linker()) ContextButton::Show(buttons->UnpackItem, false);
}

void BigBoxAim::Rotate(PlayerAim& aim, float degrees) {
  aim.PlayClick();
  if (aim.BoxHolding) BigBoxGhost::Of(*aim.BoxHolding).RotationAxis.y += degrees;
}

void BigBoxAim::Place(PlayerAim& aim) {
  aim.PlayClick();
  aim.EndPlacing();
  if (aim.BoxHolding) BigBoxGhost::Of(*aim.BoxHolding).SpawnBigObject();
  aim.BOOL->IsHoldingBigBox = false;
}
