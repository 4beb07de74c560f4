#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NPC;

// The customer spawner: creates customers one at a time from the templates
// at the spawn points (which are their exits too), keeps count of the living
// ones and lets that number grow slowly over time and with every purchase.
class VornNPC : public engine::Behaviour {
 public:
  // The most customers the store holds: the shop floor, and more with each
  // open expansion room. The cap grows up to it and no further.
  static constexpr std::int32_t kCrowdOfTheShop = 8;
  static constexpr std::int32_t kCrowdPerRoom = 4;

  std::vector<engine::Ref<engine::Transform>> PointSpawn;
  std::vector<engine::Ref<engine::Transform>> TargetWayPoint;
  engine::Ref<engine::Transform> LookAtIdle;
  engine::Ref<engine::Transform> PayingZone;
  std::vector<engine::GameObject*> LISTNPC;  // customer templates
  std::int32_t RandomTotalBuyers = 1;
  std::int32_t TotalItems = 0;
  std::int32_t LimitCharacter = 7;
  float TimeBtw = 5;
  std::vector<engine::Ref<NPC>> nPCs;

  void Start() override;
  void Update() override;
  // A customer finished picking: the target rises by one, and the cap too
  // while it is below the ceiling.
  void MakeRoomForOneMore();
  std::int32_t Ceiling() const;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Spawn();
};
