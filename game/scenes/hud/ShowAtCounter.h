#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BooleanManager;

namespace engine {
class GameObject;
}

namespace game {

// Shows Panel while the player stands at the checkout counter, and hides it
// elsewhere.
class ShowAtCounter : public engine::Behaviour {
 public:
  engine::GameObject* Panel = nullptr;

  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<BooleanManager> flags_;
};

}  // namespace game
