#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

// One saleable good, on the good's object: what the customer pays and which
// catalogue entry it is. It makes sure the good can be aimed at, and a good
// that passes the counter's scanner beeps and falls into the bagging area.
class ItemInfo : public engine::Behaviour {
 public:
  float Priceitem = 0;
  std::string ItemName;
  std::string IDInstance;  // nothing reads or writes it
  std::string IconItem;    // the catalogue icon's sprite name

  // A good without a collider gets a box around its mesh.
  void Start() override;
  // The scanner ("ScanTrigger") beeps and lets the good fall under gravity.
  void OnTriggerEnter(engine::Collider& other) override;

  void Fields(engine::FieldVisitor& f) override;
};
