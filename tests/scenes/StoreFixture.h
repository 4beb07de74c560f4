#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/DayBook.h"
#include "game/core/BooleanManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/WorldRecord.h"
#include "game/customers/NPC.h"
#include "game/customers/VornNPC.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "tests/scenes/SceneFixture.h"
#include "vornkit/VornBackend.h"

namespace scenes_test {

// The game scene of a store that has been played before (no tutorial), with
// 700 in cash, on a save that outlives restarts; the catalogue is the
// ordering computer's.
struct StoreTest : GameSceneTest {
  void SetUp() override {
    prefs->SetString(VornBackend::ModeGameLauncher, "done");
    prefs->SetFloat(VornRef::CashValue, 700);
    Restart();
  }
  void Restart() {
    run.reset();
    run = std::make_unique<GameRun>(prefs);
    run->LoadGame();
    run->Step(3);
    NoCustomers();
  }
  // These tests stock and furnish the store: no customer comes in to take
  // goods or to say the store is closed.
  void NoCustomers() {
    if (auto* spawner = scene().FindObjectOfType<VornNPC>()) spawner->SetEnabled(false);
    for (NPC* customer : scene().FindObjectsOfType<NPC>()) scene().Destroy(customer->gameObject());
  }
  engine::Scene& scene() { return run->engine.scene(); }
  VornController& hub() { return *run->refs.gameController->GetComponent<VornController>(); }
  VornLinker& buttons() { return *run->refs.gameController->GetComponent<VornLinker>(); }
  VornTransform& points() { return *run->refs.gameController->GetComponent<VornTransform>(); }
  BooleanManager& flags() { return *scene().FindObjectOfType<BooleanManager>(true); }
  DayBook& book() { return *scene().FindObjectOfType<DayBook>(); }
  // The figures of the day being played.
  const DayRecord& Day() { return book().Today(); }
  std::string Records() const { return prefs->GetString(VornRef::ContainerGamePlay); }
  std::vector<std::string> Lines() const {
    const std::string text = Records();
    std::vector<std::string> out;
    for (std::string_view l : WorldRecord::SplitLines(text)) out.emplace_back(l);
    return out;
  }
  std::vector<std::string> LinesNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& l : Lines())
      if (WorldRecord::Split(l)->name() == name) out.push_back(l);
    return out;
  }

  // The nth catalogue entry delivered as a small box, a big box or a placeable object.
  const ShopItem& Entry(bool bigBox, bool placeable, int nth = 0) {
    for (const auto& category : scene().FindObjectOfType<ComputerController>(true)->COMP)
      for (const ShopItem& item : category->Items)
        if (item.IsBigBox == bigBox && item.ShouldPlaceInside == placeable && nth-- == 0) return item;
    ADD_FAILURE() << "no such entry";
    static const ShopItem none;
    return none;
  }
  const ShopItem& Good(int nth = 0) { return Entry(false, false, nth); }
  void Order(const std::vector<ManagerSpawning>& lines) {
    std::vector<std::string> names;
    for (const ManagerSpawning& l : lines) names.push_back(l.NameItem);
    hub().SpawnNotification(names, &lines);
  }
  std::vector<VornBox*> Boxes() { return scene().FindObjectsOfType<VornBox>(); }

  // The player stands at feet and looks at target; the targeting pass runs.
  void Aim(engine::Vector3 feet, engine::Vector3 target) {
    run->refs.player->transform().SetPosition(feet);
    run->Step();
    engine::Transform& camera = run->refs.camera->transform();
    camera.SetRotation(engine::Quaternion::LookRotation(target - camera.position()));
    run->Step(2);
  }
  // A box of count goods delivered and carried; market overrides its price.
  VornBox& CarryBox(const ShopItem& good, int count, float market = -1) {
    const std::vector<VornBox*> before = Boxes();
    Order({good.LineOf(count)});
    run->Seconds(3);
    VornBox* box = nullptr;
    for (VornBox* b : Boxes())
      if (std::find(before.begin(), before.end(), b) == before.end()) box = b;
    EXPECT_NE(box, nullptr);
    if (market >= 0) box->PriceItem = market;
    const engine::Vector3 at = box->transform().position();
    // First away at the wall: the box panel closes on a box looked at before.
    Aim({at.x, 0.05f, at.z - 2.2f}, {at.x - 5, 1.5f, at.z - 2.2f});
    Aim({at.x, 0.05f, at.z - 2.2f}, at);
    EXPECT_TRUE(buttons().PickUp->Press());
    EXPECT_TRUE(flags().IsHoldingBox);
    return *box;
  }
  // Puts the carried box down by the back room's far wall, clear of its doors.
  void PutDown() {
    const engine::Vector3 spot{-1.0f + static_cast<float>(putDown_++ % 5) * 0.9f, 0, 24.0f};
    Aim({spot.x, 0.05f, spot.z - 1.7f}, spot);
    ASSERT_TRUE(buttons().DropBtn->Press());
    run->Seconds(3);
    ASSERT_FALSE(flags().IsHoldingBox);
  }
  int putDown_ = 0;
  // The pop-ups alive now.
  std::vector<engine::GameObject*> PopupObjects() {
    std::vector<engine::GameObject*> out;
    engine::GameObject* pref = run->refs.hud.NotificationPref;
    for (engine::Transform* t : pref->transform().parent()->children())
      if (&t->gameObject() != pref && !t->gameObject().isDestroyed()) out.push_back(&t->gameObject());
    return out;
  }
  static std::string PopupText(const engine::GameObject& popup) {
    const auto* text = popup.GetComponentInChildren<engine::ui::Text>(true);
    return text ? text->text : std::string();
  }
  // The texts of the pop-ups alive now.
  std::vector<std::string> Popups() {
    std::vector<std::string> out;
    for (const engine::GameObject* p : PopupObjects()) out.push_back(PopupText(*p));
    return out;
  }
  // The texts of the pop-ups that show up within the next frames, in order.
  std::vector<std::string> NewPopups(int frames = 45) {
    std::vector<engine::GameObject*> alive = PopupObjects();
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      run->Step();
      std::vector<engine::GameObject*> now = PopupObjects();
      for (engine::GameObject* p : now)
        if (std::find(alive.begin(), alive.end(), p) == alive.end()) out.push_back(PopupText(*p));
      alive = std::move(now);
    }
    return out;
  }
};

// The store with a piece of furniture to deliver, unpack and place in the
// back room: the first one of the catalogue unless a test chooses another.
struct FurnishedStoreTest : StoreTest {
  const ShopItem* furniture = nullptr;
  const ShopItem& ShelfUnit() { return furniture ? *furniture : Entry(true, false); }
  // The catalogue entry with this icon.
  const ShopItem& ByIcon(const std::string& icon) {
    const ShopItem* item = scene().FindObjectOfType<ComputerController>(true)->ItemByIcon(icon);
    EXPECT_NE(item, nullptr) << icon;
    return *item;
  }
  // A shelf unit delivered and settled on the back room's floor.
  VornBox& DeliveredBox() {
    Order({ShelfUnit().LineOf(1)});
    run->Seconds(2);
    std::vector<VornBox*> boxes = Boxes();
    EXPECT_EQ(boxes.size(), 1u);
    return *boxes.front();
  }
  // Looks at the box from in front and unpacks it.
  void Unpack(VornBox& box) {
    const engine::Vector3 at = box.transform().position();
    Aim({at.x, 0.05f, at.z - 2.5f}, at);
    ASSERT_TRUE(buttons().UnpackItem->gameObject().activeSelf());
    ASSERT_TRUE(buttons().UnpackItem->Press());
    EXPECT_TRUE(flags().IsHoldingBigBox);
  }
  // The placed furniture of the shelf unit's kind.
  std::vector<VornReference*> Placed() {
    std::vector<VornReference*> out;
    for (VornReference* r : scene().FindObjectsOfType<VornReference>())
      if (r->gameObject().name == ShelfUnit().OBJ->name) out.push_back(r);
    return out;
  }
  // A free spot in the middle of the back room, and where the player looks at it from.
  static constexpr engine::Vector3 kSpot{0, 0, 21.5f};
  static constexpr engine::Vector3 kFrom{0, 0.05f, 18.8f};
  // Unpacks a delivered box, turns it and places it at spot, seen from from.
  VornReference& PlaceUnit(int turnsLeft, engine::Vector3 spot = kSpot, engine::Vector3 from = kFrom) {
    const std::size_t before = Placed().size();
    VornBox& box = DeliveredBox();
    Unpack(box);
    Aim(from, spot);
    for (int i = 0; i < turnsLeft; ++i) EXPECT_TRUE(buttons().RotateLeft->Press());
    run->Step(2);
    EXPECT_TRUE(buttons().PlaceBtn->interactable);
    EXPECT_TRUE(buttons().PlaceBtn->Press());
    run->Seconds(0.5f);
    std::vector<VornReference*> placed = Placed();
    EXPECT_EQ(placed.size(), before + 1);
    for (VornReference* r : placed)
      if (engine::Vector3::Distance(r->transform().position(), spot) < 0.1f) return *r;
    ADD_FAILURE() << "no unit at the spot";
    return *placed.front();
  }
};

}  // namespace scenes_test
