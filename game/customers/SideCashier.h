#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class NPC;
class VornController;

// An employee checkout: the employee serves the customers assigned to it in
// turn, without the player. For each good it plays "Scan" and puts the good
// on its own counter; then it credits the sum to the cash, says so and sends
// the customer out.
class SideCashier : public engine::Behaviour {
 public:
  static constexpr int kSlots = 6;

  engine::Ref<VornController> _VornController;
  engine::Ref<engine::Transform> ArrivePoint;  // the waiting spot, head of this checkout's queue
  engine::Ref<engine::Transform> UsingCharacter;
  std::vector<engine::Ref<engine::Transform>> Slots;  // one per good, in order
  engine::Ref<engine::Animator> _anim;
  std::int32_t TotalClients = 0;
  std::vector<engine::Ref<engine::Transform>> Clients;
  bool IsBusy = false;

  void Awake() override;
  void LateUpdate() override;
  // Serves one customer who stands at its queue spot.
  engine::Coroutine LoadingActionShop(engine::Ref<NPC> customer);

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Play(const char* state);
};
