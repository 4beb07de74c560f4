#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

// One basket line of the ordering computer, which is also one delivery line.
struct ManagerSpawning {
  engine::GameObject* ModelVorn = nullptr;  // the good, big object or placeable object
  int ItemsToSpawn = 0;
  std::string NameItem;
  float PriceValue = 0;  // unit price
  bool IsBigBox = false;
  bool ShouldPlaceInside = false;
  engine::Sprite IconItem;

  void Fields(engine::FieldVisitor& f);
};

// The glow of looked-at objects, and the two delivery-box templates. Each
// frame every object that ever glowed eases 30 % towards no glow; the
// targeting pass, later in the frame, pulls the looked-at one back up.
class VornMods : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> modsHighDone;  // destroyed ones read null
  engine::GameObject* BoxSmall = nullptr;                     // "Interactive Box" template
  engine::GameObject* BoxLarg = nullptr;                      // "BigBox" template

  void Update() override;
  // One 30 % step of the emission of Model's active renderers towards the
  // highlight (Up) or towards none.
  void SetHigh(engine::GameObject& Model, bool Up);

  void Fields(engine::FieldVisitor& f) override;
};
