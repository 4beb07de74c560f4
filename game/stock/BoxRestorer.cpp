/*
 * Rebuilds a delivery box from one saved record. Restore picks the kind by the record's name and
 * looks up the catalogue once. SmallBox then runs per matching entry, while BigBox runs once and
 * searches for matches itself. Both take a template from the controller's ModsController, fill the
 * box's fields and contents, and finish with Place. Without a controller or template, no box is
 * made.
 */
#include "game/stock/BoxRestorer.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/VornController.h"
#include "game/core/VornMods.h"
#include "game/core/WorldRecord.h"
#include "game/stock/BoxPacking.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornBox.h"

namespace {

// Every catalogue entry of title and icon, in the catalogue's order: the
// categories of COMP, then each one's items.
void ForEachEntry(const ComputerController* catalogue, std::string_view title, std::string_view icon,
                  const std::function<void(const ShopItem&)>& fn) {
  // With no catalogue there are no matches, so a small box record produces nothing, while a big
  // box is still made, without furniture.
  if (!catalogue) return;
  for (const auto& category : catalogue->COMP) {
    if (!category) continue;
    for (const ShopItem& item : category->Items)
      if (item.NameItem == title && item.ImageIcon.name == icon && item.OBJ) fn(item);
  }
}

// Activation comes last, after the caller has filled the fields and the pose is set, so whatever
// runs on activation sees the finished box.
void Place(VornBox& box, engine::Vector3 position, engine::Vector3 rotation) {
  box.transform().SetPosition(position);
  box.transform().SetEulerAngles(rotation);
  box.gameObject().SetActive(true);
}

}  // namespace

void BoxRestorer::Awake() {
  if (!_Controller) _Controller = gameObject().GetComponent<VornController>();
}

void BoxRestorer::Restore(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) {
  const bool small = record.name() == "Interactive Box";
  if (!small && record.name() != "BigBox") return;
  // The computer found here is kept for later records; while none is found, each further box
  // record searches again.
  if (!Catalogue) Catalogue = scene().FindObjectOfType<ComputerController>(true);
  if (small)
    ForEachEntry(Catalogue.get(), record.title(), record.icon(),
                 [&](const ShopItem& entry) { SmallBox(record, entry, position, rotation); });
  else
    BigBox(record, position, rotation);
}

void BoxRestorer::SmallBox(const WorldRecord& record, const ShopItem& entry, engine::Vector3 position,
                           engine::Vector3 rotation) {
  VornMods* mods = _Controller ? _Controller->ModsController : nullptr;
  if (!mods || !mods->BoxSmall) return;
  VornBox& box = BoxPacking::NewBox(scene(), *mods->BoxSmall);
  box.ItemName = std::string(record.title());
  box.CountItems = record.count();
  box.IsUsed = record.used();
  box.IconItem = entry.ImageIcon;
  box.PriceItem = entry.PriceItem;
  box.IDInstance = std::string(record.instance());
  // A count of 0 gives an empty box. The first good that does not fit ends the loop, so one box
  // logs at most one error.
  for (int slot = 0; slot < box.CountItems; ++slot) {
    if (BoxPacking::PutGood(box, slot, *entry.OBJ, entry.NameItem, entry.ImageIcon, entry.PriceItem)) continue;
    // The count stays as saved, so that the box keeps its record's key.
    engine().log().Error("A saved box holds more goods than a box has slots: " + std::string(record.line()));
    break;
  }
  Place(box, position, rotation);
}

void BoxRestorer::BigBox(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) {
  VornMods* mods = _Controller ? _Controller->ModsController : nullptr;
  if (!mods || !mods->BoxLarg) return;
  VornBox& box = BoxPacking::NewBox(scene(), *mods->BoxLarg);
  // A box whose furniture the catalogue no longer has is still made, empty,
  // with the names of its record, so that it keeps that record rather than
  // writing a second one.
  box.ItemName = std::string(record.title());
  // The record supplies just the icon's name; a matching entry below passes its full icon to
  // PutFurniture.
  box.IconItem.name = std::string(record.icon());
  box.CountItems = record.count();
  box.IDInstance = std::string(record.instance());
  ForEachEntry(Catalogue.get(), record.title(), record.icon(), [&](const ShopItem& entry) {
    box.ItemName = entry.NameItem;
    box.CountItems = record.count();
    BoxPacking::PutFurniture(box, *entry.OBJ, entry.ImageIcon);
  });
  Place(box, position, rotation);
}

void BoxRestorer::Fields(engine::FieldVisitor& f) {
  f.Field("_Controller", _Controller);
  f.Field("Catalogue", Catalogue);
}
