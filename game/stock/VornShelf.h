#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class TriggerShelf;

// A shelf unit (a placed store object): its rows, where a customer stands to
// pick from it, and how many goods it holds.
class VornShelf : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TriggerShelf>> Shelfs;
  engine::Ref<engine::Transform> PointTarget;  // where a customer stands, facing the unit
  int TotalItems = 0;
  bool IsOnUse = false;  // a customer has claimed the unit

  void Awake() override;
  // Points every price tag of every row (each row's "PriceBG" and every
  // active "PriceTag" below it) at its row.
  void Init();
  // Shows shelf's selection toggle and hides the others of the unit.
  void ActivateTrigger(TriggerShelf& shelf);
  // The unit's world record as first written ("" until then).
  std::string RecordText() const;

  void Fields(engine::FieldVisitor& f) override;
};
