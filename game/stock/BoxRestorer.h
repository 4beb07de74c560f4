#pragma once

#include "engine/core/Object.h"
#include "game/core/IWorldRestorer.h"

class ComputerController;
class VornController;
struct ShopItem;

// Re-creates the saved delivery boxes at start: an "Interactive Box" record
// gives one small box with its goods for every catalogue entry of its title
// and icon, a "BigBox" record one big box holding the furniture of every such
// entry. Other records (placed furniture) are not boxes and are left alone.
// A restored box keeps its record's instance id, so it finds its own record
// again when it registers.
class BoxRestorer : public IWorldRestorer {
 public:
  engine::Ref<VornController> _Controller;    // the box templates
  engine::Ref<ComputerController> Catalogue;  // the ordering computer, whose COMP is the catalogue

  void Awake() override;
  void Restore(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void SmallBox(const WorldRecord& record, const ShopItem& entry, engine::Vector3 position, engine::Vector3 rotation);
  void BigBox(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation);
};
