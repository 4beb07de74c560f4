/*
 * Turns paid basket lines into objects in the world. Deliver sends a line that has a model down
 * one of three paths: decorations straight into the back room, furniture into a big box, other
 * goods into a small one. The controller supplies the drop points and box templates; a line for
 * which they are missing yields nothing. Boxes and pieces are filled in first and registered last,
 * so that Register meets complete data.
 */
#include "game/stock/Delivery.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/core/VornMods.h"
#include "game/core/VornTransform.h"
#include "game/stock/BoxPacking.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"

namespace {

// Drop point k; a basket longer than the list shares the points rather than
// losing what was paid for.
engine::Transform* Point(const std::vector<engine::Transform*>& points, std::size_t k) {
  return points.empty() ? nullptr : points[k % points.size()];
}

}  // namespace

void Delivery::Awake() {
  if (!_Controller) _Controller = gameObject().GetComponent<VornController>();
}

void Delivery::Deliver(const std::vector<ManagerSpawning>& Items) {
  for (std::size_t k = 0; k < Items.size(); ++k) {
    const ManagerSpawning& line = Items[k];
    // A skipped line still uses up its k, so the lines after it keep the drop points of their
    // basket positions.
    if (!line.ModelVorn) continue;
    // ShouldPlaceInside is tested first, so it wins when IsBigBox is set too.
    if (line.ShouldPlaceInside)
      Placeable(line);
    else if (line.IsBigBox)
      BigBox(line, k);
    else
      SmallBox(line, k);
  }
}

void Delivery::SmallBox(const ManagerSpawning& line, std::size_t k) {
  VornController* c = _Controller.get();
  engine::Transform* at = c && c->TransformController ? Point(c->TransformController->ListSmallBox, k) : nullptr;
  // The point can be set only when c is, so this one test also guards the later uses of c.
  if (!at || !c->ModsController || !c->ModsController->BoxSmall) return;
  VornBox& box = BoxPacking::NewBox(scene(), *c->ModsController->BoxSmall);
  box.transform().SetPosition(at->position());
  box.ItemName = line.NameItem;
  box.IconItem = line.IconItem;
  box.PriceItem = line.PriceValue;
  box.CountItems = line.ItemsToSpawn;
  box.IDInstance = c->NewInstanceId();
  for (int j = 0; j < line.ItemsToSpawn; ++j)
    BoxPacking::PutGood(box, j, *line.ModelVorn, line.NameItem, line.IconItem, line.PriceValue);
  box.gameObject().SetActive(true);
  box.Register();
}

void Delivery::BigBox(const ManagerSpawning& line, std::size_t k) {
  VornController* c = _Controller.get();
  engine::Transform* at = c && c->TransformController ? Point(c->TransformController->ListBigBox, k) : nullptr;
  if (!at || !c->ModsController || !c->ModsController->BoxLarg) return;
  // Boxes of one kind count up, so their records differ in the count field.
  int instance = 0;
  // Counted before the new box exists, so it does not count itself: with two such boxes found, the
  // new one gets 2. CountItems is thus a running number here, while in a small box it is the
  // quantity.
  for (const VornBox* other : scene().FindObjectsOfType<VornBox>())
    if (other->ItemName == line.NameItem) ++instance;
  VornBox& box = BoxPacking::NewBox(scene(), *c->ModsController->BoxLarg);
  box.transform().SetPosition(at->position());
  box.ItemName = line.NameItem;
  box.PriceItem = line.PriceValue;
  box.CountItems = instance;
  box.IDInstance = c->NewInstanceId();
  for (int j = 0; j < line.ItemsToSpawn; ++j) BoxPacking::PutFurniture(box, *line.ModelVorn, line.IconItem);
  box.gameObject().SetActive(true);
  box.Register();
}

void Delivery::Placeable(const ManagerSpawning& line) {
  VornController* c = _Controller.get();
  const std::vector<engine::Transform*>* room =
      c && c->TransformController ? &c->TransformController->ListInsideRoom : nullptr;
  if (!room || room->empty()) return;
  for (int j = 0; j < line.ItemsToSpawn; ++j) {
    engine::Transform* at =
        (*room)[static_cast<std::size_t>(engine().random().Int(0, static_cast<int>(room->size()) - 1))];
    engine::GameObject& piece = scene().Instantiate(*line.ModelVorn, at->position(), engine::Quaternion::identity());
    // FurnitureRestorer compares a record's name with the template's, so the piece takes that name
    // exactly.
    piece.name = line.ModelVorn->name;
    piece.SetLayer(GameLayers::kStoreObject);
    // It saves itself (its icon names it in the record) as a placed object.
    if (auto* placed = piece.GetComponent<VornReference>()) {
      placed->CountItems = VornReference::CountOf(scene(), line.IconItem.name);
      placed->IconItem = line.IconItem;
      placed->ItemName = line.NameItem;
      if (c) placed->IDInstance = c->NewInstanceId();
      placed->Register();
    }
  }
}
