/*
 * Fills boxes with copies of models, leaving the templates untouched. NewBox() comes first and
 * returns an inactive box; PutGood() or PutFurniture() then adds contents to its Items, and
 * activating the box is left to the caller.
 */
#include "game/stock/BoxPacking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/VornController.h"
#include "game/stock/VornBox.h"

namespace {

engine::GameObject& Copy(engine::Scene& scene, const engine::GameObject& model, engine::Transform* parent) {
  engine::GameObject& copy = scene.Instantiate(model, parent);
  // The name is set explicitly because BigBoxGhost later writes the piece's name into its record.
  copy.name = model.name;
  engine::Transform& t = copy.transform();
  t.SetLocalPosition(engine::Vector3::zero());
  // Position is local but rotation is in world space: a good sits at its slot's origin yet does
  // not take on the slot's turn.
  t.SetRotation(engine::Quaternion::identity());
  t.SetLocalScale(engine::Vector3::one() * BoxPacking::kPackedScale);
  return copy;
}

}  // namespace

VornBox& BoxPacking::NewBox(engine::Scene& scene, const engine::GameObject& box) {
  engine::GameObject& copy = scene.Instantiate(box);
  copy.SetActive(false);
  copy.name = box.name;
  return *copy.GetComponent<VornBox>();
}

bool BoxPacking::PutGood(VornBox& box, int slot, const engine::GameObject& model, const std::string& name,
                         const engine::Sprite& icon, float price) {
  // The range is checked before the slot is read, and a slot entry that is null is refused like a
  // missing one.
  if (slot < 0 || static_cast<std::size_t>(slot) >= box.Slots.size() || !box.Slots[static_cast<std::size_t>(slot)])
    return false;
  engine::GameObject& good = Copy(box.scene(), model, box.Slots[static_cast<std::size_t>(slot)]);
  // Items grows in filling order, not by slot number: if slot 3 is filled first, its good becomes
  // Items[0].
  box.Items.emplace_back(&good.transform());
  auto& info = good.AddComponent<ItemInfo>();
  info.Priceitem = price;
  info.ItemName = name;
  info.IconItem = icon.name;
  // A packed good is no solid of its own: parts inside the box's body keep
  // the box from ever coming to rest, and the aim must reach the box.
  for (engine::Collider* c : good.GetComponentsInChildren<engine::Collider>(true)) c->enabled = false;
  good.SetActive(true);
  return true;
}

void BoxPacking::PutFurniture(VornBox& box, const engine::GameObject& model, const engine::Sprite& icon) {
  engine::GameObject& piece = Copy(box.scene(), model, nullptr);
  // BigBoxGhost looks for the furniture in Items[0], so the box must hold nothing else before this
  // call.
  box.Items.emplace_back(&piece.transform());
  box.IconItem = icon;
  box.ShowIcon();
}
