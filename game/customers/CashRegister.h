#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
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
class ItemInfo;
class NPC;

// The checkout counter. While the player stands in the cashier position it
// holds the player's body at its standing point and serves its clients in
// the order they were assigned: the first one who has arrived in the line is
// pulled to the serving point and lays its goods out on the counter slots.
// Each scanned good glides to the bagging area and adds a receipt row and its
// price to the customer's total; once the counter is empty the customer holds
// out card or cash, and the payment at the terminal (the player's) ends the
// service.
class CashRegister : public engine::Behaviour {
 public:
  engine::Ref<BooleanManager> BOOL;
  bool IsLocked = false;
  engine::Ref<engine::Transform> FlyOut;
  engine::Ref<engine::Transform> UsingCharacter;
  engine::Ref<engine::Transform> FacePosition;
  engine::Ref<engine::Transform> ContainerItems;  // first child: the row template
  engine::Ref<engine::Transform> BankInput;
  engine::Ref<engine::Transform> CameraReference;
  std::vector<engine::Ref<engine::Transform>> Slots;
  std::vector<engine::Ref<engine::Transform>> EndSlots;
  engine::Ref<IPlayer> CharacterManager;
  engine::Ref<engine::ui::Text> PriceTotal;
  std::int32_t TotalClients = 0;
  std::int32_t TotalItemScane = 0;  // nothing reads it
  bool IsBussy = false;
  std::vector<engine::Ref<engine::Transform>> Clients;
  std::vector<engine::Ref<engine::Transform>> CashItems;
  engine::Vector3 Offset;  // subtracted from FlyOut's position

  void Start() override;
  void Update() override;

  // Where the player's body is held: FlyOut's position minus Offset.
  engine::Vector3 StandingPoint() const;
  // Takes the first client and, once it stands in the line, starts serving it.
  void ManagerLogic();
  // Pulls the customer to FacePosition and lays its goods out on the slots.
  engine::Coroutine StartManagementClient(engine::Ref<NPC> customer);
  // Moves one scanned good to a bagging place and bills it, once: a good
  // scanned again on its way is not billed again.
  engine::Coroutine MoveItem(engine::Ref<ItemInfo> Info);
  void MoveItemToScan(ItemInfo& Info);
  // Removes every receipt row and shows the total "0".
  void CLearMacina();
  // The counter's side of a finished service (paid, or nothing to pay): the
  // customer leaves the clients and the line, the receipt is cleared and the
  // counter is free for the next one.
  void FinishClient(NPC& customer);
  // Card or cash held out, ready to be taken (again after the player left
  // the terminal without taking it).
  void HoldOutPayment(NPC& customer);

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::vector<engine::Ref<ItemInfo>> scanned_;  // goods on their way to the bagging area
  // The customer glides to FacePosition, in at most 2 seconds.
  engine::Coroutine PullToCounter(engine::Ref<NPC> customer);
  void PutOnSlot(ItemInfo& good, engine::Transform& slot);
  // A customer with nothing on the counter has nothing to pay: it leaves.
  void SendAway(NPC& customer);
  void AddReceiptRow(const ItemInfo& info);
  bool GoodsLeftOnCounter() const;
};
