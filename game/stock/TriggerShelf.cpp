/*
 * Keeps a row's slots, its saved records and three running totals (row, unit, store) in step.
 * Whether a slot has a child decides everything: counting, freeing and saving start from it.
 * LoadShelfData rebuilds goods from the records, UpdateShelfData writes the whole row back, and
 * TakeItem does so for one slot. Kind, icon and price live on the row, not the slots, so they have
 * to be set before a record is written.
 */
#include "game/stock/TriggerShelf.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "game/art/WorldText.h"
#include "game/core/VornController.h"
#include "game/stock/ComputerController.h"
#include "game/stock/ShelfRecord.h"
#include "game/stock/VornShelf.h"
#include "vornkit/NumberText.h"

void TriggerShelf::Awake() {
  Controller = scene().FindObjectOfType<VornController>(true);
  if (engine::Transform* parent = transform().parent()) ShelfData = parent->gameObject().GetComponent<VornShelf>();
}

std::string TriggerShelf::IDInformation(std::string_view ID) { return ShelfRecord::UnitPrefix(ID); }

std::string TriggerShelf::Prefix() const { return IDInformation(ShelfData ? ShelfData->RecordText() : ""); }

std::string TriggerShelf::Price() const { return Prices.empty() || !Prices[0] ? std::string() : Prices[0]->text; }

void TriggerShelf::SetPrices(const std::string& text) {
  for (const engine::Ref<game::WorldText>& tag : Prices)
    if (tag) tag->text = text;
}

bool TriggerShelf::Holds(const engine::Transform& Slot) { return Slot.childCount() > 0; }

bool TriggerShelf::HasGoods() const {
  return std::any_of(SlotsMenu.begin(), SlotsMenu.end(), [&](const auto& s) { return s && Holds(*s); });
}

std::vector<engine::Transform*> TriggerShelf::FreeSlots() const {
  std::vector<engine::Transform*> free;
  for (const engine::Ref<engine::Transform>& s : SlotsMenu)
    if (s && !Holds(*s)) free.push_back(s.get());
  return free;
}

// The unit and store totals also cover other rows, so they are moved by the difference and not
// set.
void TriggerShelf::ChangeCounts(int delta) {
  TotalItems += delta;
  if (ShelfData) ShelfData->TotalItems += delta;
  if (Controller) Controller->TotalItems += delta;
}

// Writing and loading must build the same key from prefix, slot name and unit name; renaming a
// slot or a unit leaves its old records unfound.
std::string TriggerShelf::SlotRecordKey(const engine::Transform& Slot) const {
  return ShelfData ? ShelfRecord::Key(Prefix(), Slot.gameObject().name, ShelfData->gameObject().name) : std::string();
}

void TriggerShelf::WriteRecord(const engine::Transform& Slot, bool active) const {
  if (!ShelfData) return;
  const ShelfRecord record{Slot.gameObject().name, IconNameItem, TypeShelf, active, Price()};
  engine().services().Get<engine::Preferences>().SetString(SlotRecordKey(Slot), record.Compose());
}

void TriggerShelf::LoadShelfData() {
  // A unit without a record would get the prefix "null", the same for every such unit, so nothing
  // is loaded for it.
  if (!ShelfData || ShelfData->RecordText().empty()) return;
  const std::string prefix = Prefix();
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  for (const engine::Ref<engine::Transform>& slot : SlotsMenu) {
    // Skipping filled slots keeps a second call from adding goods or counting them twice.
    if (!slot || Holds(*slot)) continue;
    const std::string& name = slot->gameObject().name;
    const auto record =
        ShelfRecord::Parse(prefs.GetString(ShelfRecord::Key(prefix, name, ShelfData->gameObject().name)));
    if (!record || record->slot != name || !record->active) continue;
    PutSavedGood(*slot, record->icon, record->price);
    // A good the catalogue no longer has is not counted: the counts are what
    // customers can really take.
    if (slot->childCount() == 0) continue;
    // Each restored slot overwrites the row's price and kind, so the last one restored decides
    // them.
    SetPrices(record->price);
    TypeShelf = record->item;
    ChangeCounts(1);
  }
}

// Failure is silent: with no catalogue, item or OBJ the slot stays empty, which LoadShelfData
// reads from its child count.
void TriggerShelf::PutSavedGood(engine::Transform& Slot, const std::string& icon, const std::string& price) {
  const ::ComputerController* catalogue = Controller ? Controller->ComputerController : nullptr;
  const ShopItem* item = catalogue ? catalogue->ItemByIcon(icon) : nullptr;
  if (!item || !item->OBJ) return;
  engine::GameObject& good = scene().Instantiate(*item->OBJ);
  good.name = item->OBJ->name;
  good.transform().SetParent(&Slot, true);
  // Set after parenting, since these values are relative to the slot.
  good.transform().SetLocalPosition(engine::Vector3::zero());
  good.transform().SetLocalEulerAngles(engine::Vector3::zero());
  good.transform().SetLocalScale(engine::Vector3::one() * kGoodScale);
  // Goods on a shelf are no solids: the aim must reach the row behind them.
  for (engine::Collider* c : good.GetComponentsInChildren<engine::Collider>(true)) c->enabled = false;
  auto& info = good.AddComponent<ItemInfo>();
  info.Priceitem = NumberText::TryParseFloat(price).value_or(0);
  info.ItemName = item->NameItem;
  info.IconItem = item->ImageIcon.name;
  IconNameItem = item->ImageIcon.name;
}

void TriggerShelf::UpdateShelfData() {
  // With an empty or unreadable price the goods keep the price they have, while counts and records
  // are still updated.
  if (const auto price = NumberText::TryParseFloat(Price())) {
    for (const engine::Ref<engine::Transform>& slot : SlotsMenu)
      if (slot && slot->childCount() > 0)
        if (auto* info = slot->GetChild(0)->gameObject().GetComponent<ItemInfo>()) info->Priceitem = *price;
  }
  Recount();
  for (const engine::Ref<engine::Transform>& slot : SlotsMenu)
    if (slot) WriteRecord(*slot, Holds(*slot));
}

void TriggerShelf::Recount() {
  // With a row total of 5 and 3 slots filled the delta is -2, so a unit total of 20 becomes 18.
  // When the row's total is already right the delta is 0, so repeated calls change nothing.
  const auto held = static_cast<int>(
      std::count_if(SlotsMenu.begin(), SlotsMenu.end(), [&](const auto& s) { return s && Holds(*s); }));
  ChangeCounts(held - TotalItems);
}

// The good left the slot a moment ago, in the customer's hand. A fill or a
// price change in that moment has counted the row already without it, and
// may have put a new good in the slot: the counts and the slot's record
// follow what the row holds now rather than dropping by one.
void TriggerShelf::TakeItem(engine::Transform& Slot) {
  // Clearing comes before WriteRecord, which takes kind, icon and price from the row: the last
  // good leaving Slot2 saves "Slot2//null/null/", which LoadShelfData passes over as not active.
  if (!HasGoods()) {
    TypeShelf = "null";
    IconNameItem.clear();
    SetPrices("");
  }
  WriteRecord(Slot, Holds(Slot));
  Recount();
}

// A row in a unit leaves the switch to ActivateTrigger; without a unit it shows its own highlight.
void TriggerShelf::SetActionToggle() {
  if (ShelfData)
    ShelfData->ActivateTrigger(*this);
  else if (ToggleShelf)
    ToggleShelf->SetActive(true);
}

void TriggerShelf::DisableToggle() {
  if (ToggleShelf && ToggleShelf->activeSelf()) ToggleShelf->SetActive(false);
}

void TriggerShelf::Fields(engine::FieldVisitor& f) {
  f.Field("ShelfData", ShelfData);
  f.Field("Controller", Controller);
  f.Field("SlotsMenu", SlotsMenu);
  f.Field("EraserShelf", EraserShelf);
  f.Field("ToggleShelf", ToggleShelf);
  f.Field("TypeShelf", TypeShelf);
  f.Field("IconNameItem", IconNameItem);
  f.Field("Prices", Prices);
  f.Field("TotalItems", TotalItems);
}
