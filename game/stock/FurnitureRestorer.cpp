/*
 * Turns saved records back into placed store objects. Restore finds the matching catalogue entries
 * and Piece builds an object from each, copying into its VornReference what the record holds. The
 * catalogue is looked up on first need and kept for later records.
 */
#include "game/stock/FurnitureRestorer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameLayers.h"
#include "game/core/WorldRecord.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornReference.h"

void FurnitureRestorer::Restore(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) {
  if (record.name() == "Interactive Box" || record.name() == "BigBox") return;
  if (!Catalogue) Catalogue = scene().FindObjectOfType<ComputerController>(true);
  if (!Catalogue) return;
  for (const auto& category : Catalogue->COMP) {
    if (!category) continue;
    // The name alone does not decide: entries that share a template are told apart by their icon.
    for (const ShopItem& entry : category->Items)
      if (entry.OBJ && entry.OBJ->name == record.name() && entry.ImageIcon.name == record.icon())
        Piece(record, entry, position, rotation);
  }
}

void FurnitureRestorer::Piece(const WorldRecord& record, const ShopItem& entry, engine::Vector3 position,
                              engine::Vector3 rotation) {
  // Only a template that knows how to keep its record can be restored.
  if (!entry.OBJ->GetComponent<VornReference>()) return;
  engine::GameObject& piece = scene().Instantiate(*entry.OBJ);
  // Switched off while its fields are written and on again at the end, so that nothing run on that
  // activation sees half a record.
  piece.SetActive(false);
  piece.name = entry.OBJ->name;
  auto& reference = *piece.GetComponent<VornReference>();
  reference.IDIInformation = std::string(record.line());
  reference.CountItems = record.count();
  reference.IsUsed = record.used();
  reference.ItemName = std::string(record.title());
  reference.IconItem = entry.ImageIcon;
  reference.IDInstance = std::string(record.instance());
  piece.SetLayer(GameLayers::kStoreObject);
  // Items meant for the inside keep their template's own scale; the others get the placed scale.
  if (!entry.ShouldPlaceInside) piece.transform().SetLocalScale(game::CatalogueBuilder::kPlacedScale);
  piece.transform().SetPosition(position);
  piece.transform().SetEulerAngles(rotation);
  piece.SetActive(true);
}

void FurnitureRestorer::Fields(engine::FieldVisitor& f) { f.Field("Catalogue", Catalogue); }
