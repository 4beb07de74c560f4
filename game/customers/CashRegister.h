#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class BooleanManager;
class IPlayer;

// The checkout counter. While the player stands in the cashier position it
// holds the player's body at its standing point; serving customers builds on
// that.
class CashRegister : public engine::Behaviour {
 public:
  engine::Ref<BooleanManager> BOOL;
  bool IsLocked = false;
  engine::Ref<engine::Transform> FlyOut;
  engine::Ref<engine::Transform> UsingCharacter;
  engine::Ref<engine::Transform> FacePosition;
  engine::Ref<engine::Transform> ContainerItems;
  engine::Ref<engine::Transform> BankInput;
  engine::Ref<engine::Transform> CameraReference;
  std::vector<engine::Ref<engine::Transform>> Slots;
  std::vector<engine::Ref<engine::Transform>> EndSlots;
  engine::Ref<IPlayer> CharacterManager;
  engine::Ref<engine::ui::Text> PriceTotal;
  std::int32_t TotalClients = 0;
  std::int32_t TotalItemScane = 0;
  bool IsBussy = false;
  std::vector<engine::Ref<engine::Transform>> Clients;
  std::vector<engine::Ref<engine::Transform>> CashItems;
  engine::Vector3 Offset;  // subtracted from FlyOut's position

  void Start() override;
  void Update() override;

  // Where the player's body is held: FlyOut's position minus Offset.
  engine::Vector3 StandingPoint() const;

  void Fields(engine::FieldVisitor& f) override;
};
