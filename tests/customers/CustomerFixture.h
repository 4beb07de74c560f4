#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/ItemInfo.h"
#include "game/customers/CardID.h"
#include "game/customers/CashPositionIndex.h"
#include "game/customers/CashRegister.h"
#include "game/customers/NPC.h"
#include "game/customers/SideCashier.h"
#include "game/customers/VornNPC.h"
#include "game/stock/FurnitureRestorer.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornShelf.h"
#include "tests/scenes/StoreFixture.h"
#include "vornkit/NumberText.h"

namespace customers_test {

using engine::Vector3;

// The played store with its customers: the spawner, the counter, shelf units
// placed and stocked by hand, and waits on game time.
struct CustomersTest : scenes_test::StoreTest {
  VornNPC& spawner() { return *scene().FindObjectOfType<VornNPC>(); }
  ::CashRegister& counter() { return *scene().FindObjectOfType<::CashRegister>(true); }
  std::vector<NPC*> Customers() { return scene().FindObjectsOfType<NPC>(); }
  NPC& First() {
    std::vector<NPC*> all = Customers();
    EXPECT_FALSE(all.empty());
    return *all.front();
  }
  void OpenStore(bool open = true) { flags().IsClosed = !open; }
  // No more customers, not even replacements (a finished picking raises the
  // cap by one: it stays far below the count).
  void FreezeSpawner() { spawner().LimitCharacter = -1000; }

  // Steps until done() holds, at most seconds of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / scenes_test::GameRun::kFrame);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      run->Step();
    }
    return done();
  }
  // Steps until a pop-up with text shows up; the texts seen meanwhile in said.
  bool RunUntilPopup(const std::string& text, float seconds, std::vector<std::string>* said = nullptr) {
    std::vector<engine::GameObject*> alive = PopupObjects();
    bool seen = false;
    RunUntil(
        [&] {
          std::vector<engine::GameObject*> now = PopupObjects();
          for (engine::GameObject* p : now)
            if (std::find(alive.begin(), alive.end(), p) == alive.end()) {
              const std::string t = PopupText(*p);
              if (said) said->push_back(t);
              seen = seen || t == text;
            }
          alive = std::move(now);
          return seen;
        },
        seconds);
    return seen;
  }

  // A shelf unit of the catalogue entry with this icon, placed as a restored
  // store object at spot, facing yaw; settled, with its rows loaded (empty).
  VornShelf& PlaceShelf(const std::string& icon, Vector3 spot, float yaw = 0) {
    const ShopItem* entry = scene().FindObjectOfType<ComputerController>(true)->ItemByIcon(icon);
    EXPECT_NE(entry, nullptr) << icon;
    const std::string line =
        WorldRecord::Compose(entry->OBJ->name, entry->NameItem, entry->ImageIcon.name, 1, 0,
                             VornBackend::Vector3ToString(spot), VornBackend::Vector3ToString({0, yaw, 0}));
    const std::vector<VornShelf*> before = scene().FindObjectsOfType<VornShelf>();
    scene().FindObjectOfType<FurnitureRestorer>(true)->Restore(*WorldRecord::Split(line), spot, {0, yaw, 0});
    run->Seconds(0.5f);
    for (VornShelf* unit : scene().FindObjectsOfType<VornShelf>())
      if (std::find(before.begin(), before.end(), unit) == before.end()) return *unit;
    ADD_FAILURE() << "no unit placed";
    return *before.front();
  }
  // Puts count goods (the nth catalogue good) on the unit's rows, in row and
  // slot order, at price, under the given name ("" keeps the catalogue's).
  void Stock(VornShelf& unit, int count, float price, const std::string& name = {}, int nth = 0) {
    const ShopItem& good = Good(nth);
    for (const engine::Ref<TriggerShelf>& row : unit.Shelfs) {
      if (count <= 0) break;
      row->TypeShelf = good.NameItem;
      row->IconNameItem = good.ImageIcon.name;
      row->SetPrices(NumberText::FormatGeneral(price));
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) {
        if (count <= 0) break;
        engine::GameObject& item = scene().Instantiate(*good.OBJ, slot.get());
        item.transform().SetLocalPosition(Vector3::zero());
        auto& info = item.AddComponent<ItemInfo>();
        info.Priceitem = price;
        info.ItemName = name.empty() ? good.NameItem : name;
        --count;
      }
      row->UpdateShelfData();
    }
    run->Step(2);
  }
  static int Held(const VornShelf& unit) {
    int n = 0;
    for (const engine::Ref<TriggerShelf>& row : unit.Shelfs)
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) n += slot->childCount();
    return n;
  }
  // The shop floor's free middle, away from the counter.
  static constexpr Vector3 kUnitSpot{-4.0f, 0, 11.0f};

  static float Flat(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return Vector3::Distance(a, b);
  }
  engine::Transform& PayingZone() { return *spawner().PayingZone; }

  // The store's own start, whatever the shared fixture does after it: the
  // first customer is on its way.
  void SetUp() override { Fresh(); }
  // Starts again on an empty save (a played store with 700 in cash); set
  // runs on the save first.
  void Fresh(const std::function<void(scenes_test::RecordingPreferences&)>& set = {}) {
    run.reset();
    prefs = std::make_shared<scenes_test::RecordingPreferences>();
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    prefs->SetFloat(VornRef::CashValue, 700);
    if (set) set(*prefs);
    run = std::make_unique<scenes_test::GameRun>(prefs);
    run->LoadGame();
    run->Step(3);
  }
  // A good of the catalogue at price, carried by the customer in its basket,
  // as if picked.
  ItemInfo& GiveGood(NPC& customer, float price) {
    engine::Transform* slot = customer.ShoppingBasket->GetChild(static_cast<int>(customer.Items.size()));
    engine::GameObject& item = scene().Instantiate(*Good(0).OBJ, slot);
    auto& info = item.AddComponent<ItemInfo>();
    info.Priceitem = price;
    info.ItemName = Good(0).NameItem;
    customer.Items.emplace_back(&info);
    return info;
  }
  // Customers as many as wanted, created one per frame; then no more.
  std::vector<NPC*> Crowd(int count) {
    spawner().LimitCharacter = spawner().RandomTotalBuyers = count;
    run->Step(count + 2);
    FreezeSpawner();
    std::vector<NPC*> all = Customers();
    EXPECT_EQ(all.size(), static_cast<std::size_t>(count));
    return all;
  }
};

}  // namespace customers_test
