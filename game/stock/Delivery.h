#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/IDelivery.h"

class VornController;
struct ManagerSpawning;

// Delivers an order the moment it is paid: line k's goods in a small box at
// drop point ListSmallBox[k], its furniture in a big box at ListBigBox[k], or
// its decorations at random points of the back room (ListInsideRoom). Every
// box gets an instance id of its own, so that two boxes of one order keep
// two world records.
class Delivery : public IDelivery {
 public:
  engine::Ref<VornController> _Controller;  // the templates and the drop points

  void Awake() override;
  void Deliver(const std::vector<ManagerSpawning>& Items) override;

  void Fields(engine::FieldVisitor& f) override { f.Field("_Controller", _Controller); }

 private:
  void SmallBox(const ManagerSpawning& line, std::size_t k);
  void BigBox(const ManagerSpawning& line, std::size_t k);
  void Placeable(const ManagerSpawning& line);
};
