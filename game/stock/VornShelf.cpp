/*
 * Wires a shelf unit to its rows and their price tags. Awake gives each row a pointer back to the
 * unit, then Init gives the tags below a row a SetPrice that points at that row. ActivateTrigger
 * moves the selection from one row to another, and RecordText reads the record text from the
 * VornReference on the same object.
 */
#include "game/stock/VornShelf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/stock/SetPrice.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornReference.h"

namespace {

void PointAt(engine::GameObject& tag, TriggerShelf& row) {
  auto* price = tag.GetComponent<SetPrice>();
  // An existing SetPrice is reused, so running Init again points the tag anew instead of adding a
  // second component.
  if (!price) price = &tag.AddComponent<SetPrice>();
  price->Shelf = &row;
}

}  // namespace

void VornShelf::Awake() {
  for (const engine::Ref<TriggerShelf>& row : Shelfs)
    if (row) row->ShelfData = this;
  Init();
}

void VornShelf::Init() {
  for (const engine::Ref<TriggerShelf>& row : Shelfs) {
    if (!row) continue;
    engine::Transform& rowTransform = row->transform();
    for (engine::Transform* child : rowTransform.children())
      if (child->gameObject().name == "PriceBG") PointAt(child->gameObject(), *row);
    for (engine::Transform* part : rowTransform.gameObject().GetComponentsInChildren<engine::Transform>())
      if (part->gameObject().name == "PriceTag") PointAt(part->gameObject(), *row);
  }
}

void VornShelf::ActivateTrigger(TriggerShelf& shelf) {
  for (const engine::Ref<TriggerShelf>& row : Shelfs)
    if (row && row.get() != &shelf) row->DisableToggle();
  if (shelf.ToggleShelf) shelf.ToggleShelf->SetActive(true);
}

std::string VornShelf::RecordText() const {
  const auto* reference = gameObject().GetComponent<VornReference>();
  return reference ? reference->IDIInformation : std::string();
}

void VornShelf::Fields(engine::FieldVisitor& f) {
  f.Field("Shelfs", Shelfs);
  f.Field("PointTarget", PointTarget);
  f.Field("TotalItems", TotalItems);
  f.Field("IsOnUse", IsOnUse);
}
