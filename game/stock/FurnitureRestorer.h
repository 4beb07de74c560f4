#pragma once

#include "engine/core/Object.h"
#include "game/core/IWorldRestorer.h"

class ComputerController;
struct ShopItem;

// Re-creates the placed store objects at start: a record that is not a box
// gives one object for every catalogue entry whose template bears the
// record's name and whose icon is the record's, standing where it was saved
// and keeping the record's text and instance id, so that it finds its own
// record again when it registers. A record that matches no entry restores
// nothing.
class FurnitureRestorer : public IWorldRestorer {
 public:
  engine::Ref<ComputerController> Catalogue;  // the ordering computer, whose COMP is the catalogue

  void Restore(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Piece(const WorldRecord& record, const ShopItem& entry, engine::Vector3 position, engine::Vector3 rotation);
};
