#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace game {
class WorldText;
}

class VornController;
class VornShelf;

// One row of a shelf unit: a fixed number of slots that hold one kind of good
// at one price, shown on the row's price tags. Each slot is saved as a shelf
// record (ShelfRecord) under the unit's prefix; the row, its unit and the
// store count the goods on them, which is how customers find goods.
// A good is on the row when it is the child of a slot.
class TriggerShelf : public engine::Behaviour {
 public:
  // Goods on a shelf sit at this size (0.37 in a box, 1 on the counter).
  static constexpr float kGoodScale = 1.3f;

  engine::Ref<VornShelf> ShelfData;
  engine::Ref<VornController> Controller;
  std::vector<engine::Ref<engine::Transform>> SlotsMenu;
  engine::GameObject* EraserShelf = nullptr;  // not read by the game
  engine::GameObject* ToggleShelf = nullptr;  // shown while a box is aimed at the row
  std::string TypeShelf = "null";             // the good's name; "null" while free
  std::string IconNameItem;
  std::vector<engine::Ref<game::WorldText>> Prices;  // Prices[0] holds the row's price
  int TotalItems = 0;

  void Awake() override;

  // Puts back the goods and the price of the unit's saved slots. Called once,
  // when the unit first writes its world record.
  void LoadShelfData();
  // Gives every good the row's price, counts them and writes every slot's record.
  void UpdateShelfData();
  // A customer took the good from Slot: the slot is saved as it now stands,
  // the counts become what the row holds, and the row is freed (its price
  // cleared) when that was the last good.
  void TakeItem(engine::Transform& Slot);
  // The preference key of Slot's record ("" without a unit).
  std::string SlotRecordKey(const engine::Transform& Slot) const;
  void SetActionToggle();
  void DisableToggle();
  void UpdatePrice(float /*Value*/) {}
  // The unit prefix of a world record (ShelfRecord::UnitPrefix).
  static std::string IDInformation(std::string_view ID);

  // The row's price text ("" while it has none) and every tag's text.
  std::string Price() const;
  void SetPrices(const std::string& text);
  static bool Holds(const engine::Transform& Slot);
  bool HasGoods() const;
  std::vector<engine::Transform*> FreeSlots() const;

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::string Prefix() const;
  void WriteRecord(const engine::Transform& Slot, bool active) const;
  void ChangeCounts(int delta);
  // Makes the row's count, and its unit's and the store's, what its slots hold.
  void Recount();
  void PutSavedGood(engine::Transform& Slot, const std::string& icon, const std::string& price);
};
