#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/customize/CustomizePrices.h"
#include "game/customize/VornCustomize.h"
#include "tests/scenes/SceneFixture.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using engine::ui::Button;

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// The real store, its tutorial closed, with the cash and level a test sets
// before the customise page first opens.
struct ExpansionsTest : GameSceneTest {
  void SetUp() override {
    GameSceneTest::SetUp();
    DismissTutorial();
    run->Step(2);
  }
  const game::HudRefs& hud() const { return refs().hud; }
  float Cash() const { return prefs->GetFloat("CashValue"); }
  void Funds(float cash, float level) {
    prefs->SetFloat("CashValue", cash);
    prefs->SetFloat("LevelStore", level);
  }
  // A new run on the same save, as the next start of the game.
  void Restart() {
    Start();
    DismissTutorial();
    run->Step(2);
  }

  VornCustomize& Entry(std::string_view name) {
    for (VornCustomize* e : engine().scene().FindObjectsOfType<VornCustomize>(true))
      if (e->gameObject().name == name) return *e;
    throw std::runtime_error("no customise entry " + std::string(name));
  }
  // A click as the player makes it, and the frame after it.
  bool Click(GameObject* o) {
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    const bool pressed = b && b->Press();
    run->Step();
    return pressed;
  }
  bool Click(Button* b) { return Click(b ? &b->gameObject() : nullptr); }
  void OpenPage() { ASSERT_TRUE(Click(hud().Customization)); }

  std::set<std::string> PopupsDuring(float seconds) {
    std::set<std::string> seen;
    for (int f = 0; f < static_cast<int>(seconds / GameRun::kFrame); ++f) {
      for (engine::Transform* t : hud().Notifications->transform().children())
        if (t->gameObject().activeSelf())
          if (auto* label = t->gameObject().GetComponentInChildren<engine::ui::Text>(true)) seen.insert(label->text);
      run->Step();
    }
    return seen;
  }
  // The colour of the store's colour material on every renderer, which must agree.
  engine::Color StoreColor() {
    const auto& renders = refs().store.customColorRenderers;
    EXPECT_FALSE(renders.empty());
    const auto& materials = renders.front()->materials();
    const engine::Color c = materials[materials.size() > 1 ? 1 : 0]->color;
    for (engine::MeshRenderer* r : renders) {
      const auto& m = r->materials();
      const engine::Material& own = *m[m.size() > 1 ? 1 : 0];
      EXPECT_EQ(own.color, c) << r->gameObject().name;
      EXPECT_EQ(own.GetColor(engine::Material::kColor), c) << r->gameObject().name;
    }
    return c;
  }
  // The name of the first thing a ray from the shop floor meets at hip
  // height, towards side (+1 right, -1 left).
  std::string FirstAcross(float side) {
    engine::RaycastHit hit;
    auto& physics = engine().services().Get<engine::PhysicsWorld>();
    if (!physics.Raycast({side * 5, 1, 9}, {side, 0, 0}, 30, engine::kAllLayers, hit)) return "";
    return hit.collider->gameObject().name;
  }
  // Whether customers can walk from the middle of the shop floor to p.
  bool Walkable(engine::Vector3 p) {
    engine::NavMeshPath path;
    return run->nav->CalculatePath({0, 0, 9}, p, path) && path.status == engine::NavMeshPathStatus::PathComplete;
  }
};

constexpr float kOne = CustomizePrices::kRoomOne, kTwo = CustomizePrices::kRoomTwo;
constexpr float kOneLevel = CustomizePrices::kRoomOneLevel, kTwoLevel = CustomizePrices::kRoomTwoLevel;

// The middle of each expansion room.
constexpr engine::Vector3 kRoomOne{14, 0, 9};
constexpr engine::Vector3 kRoomTwo{-14, 0, 9};

TEST_F(ExpansionsTest, TheFirstRoomBoughtWithExactlyItsPriceStaysOpenAtEveryStart) {
  Funds(kOne, kOneLevel - 1);
  OpenPage();
  VornCustomize& one = Entry("CustomizeExpandOne");
  EXPECT_EQ(one.Price, kOne);
  EXPECT_EQ(one.LevelTarget, kOneLevel);
  EXPECT_FALSE(Shown(one.LockNote));
  ASSERT_TRUE(Click(one.BtnShop));
  EXPECT_EQ(Cash(), 0.0f);
  EXPECT_EQ(prefs->GetString("CustomizeExpandOne"), "done");
  EXPECT_FALSE(Shown(one.BtnShop));
  ASSERT_TRUE(Shown(one.BtnDone));
  EXPECT_TRUE(Shown(refs().store.boxOne)) << "bought, not yet applied";

  ASSERT_TRUE(Click(one.BtnDone));
  EXPECT_EQ(prefs->GetString("_BoxOne"), "done");
  EXPECT_FALSE(Shown(refs().store.boxOne));
  EXPECT_FALSE(Shown(one.BtnDone));
  EXPECT_TRUE(Shown(refs().store.boxTwo));

  for (int start = 0; start < 2; ++start) {
    Restart();
    EXPECT_FALSE(Shown(refs().store.boxOne)) << "start " << start;
    EXPECT_TRUE(Shown(refs().store.boxTwo)) << "start " << start;
    EXPECT_EQ(Cash(), 0.0f);
  }
  // Bought and applied: the apply button comes back, and pressing it changes nothing.
  OpenPage();
  VornCustomize& again = Entry("CustomizeExpandOne");
  EXPECT_FALSE(Shown(again.BtnShop));
  ASSERT_TRUE(Click(again.BtnDone));
  EXPECT_FALSE(Shown(refs().store.boxOne));
  EXPECT_EQ(Cash(), 0.0f);
  EXPECT_TRUE(run->Errors().empty());
}

// Customers walk in, and the player and the furniture he carries are stopped
// only by the room's far wall; its floor is one to stand furniture on.
TEST_F(ExpansionsTest, AnOpenedRoomIsOpenToCustomersThePlayerAndFurniture) {
  Funds(kOne + kTwo, kTwoLevel - 1);
  run->Step();
  EXPECT_TRUE(Walkable({6, 0, 12}));
  EXPECT_FALSE(Walkable(kRoomOne));
  EXPECT_FALSE(Walkable(kRoomTwo));
  EXPECT_EQ(FirstAcross(1), "BoxOne");
  EXPECT_EQ(FirstAcross(-1), "BoxTwo");
  OpenPage();
  for (const char* name : {"CustomizeExpandOne", "CustomizeExpandTwo"}) {
    VornCustomize& e = Entry(name);
    ASSERT_TRUE(Click(e.BtnShop)) << name;
    ASSERT_TRUE(Click(e.BtnDone)) << name;
  }
  EXPECT_FLOAT_EQ(Cash(), 0);
  run->Step();
  EXPECT_TRUE(Walkable(kRoomOne));
  EXPECT_TRUE(Walkable(kRoomTwo));
  EXPECT_EQ(FirstAcross(1), "ExpansionOneOuter");
  EXPECT_EQ(FirstAcross(-1), "ExpansionTwoOuter");
  for (const engine::Vector3 room : {kRoomOne, kRoomTwo}) {
    engine::RaycastHit floor;
    ASSERT_TRUE(engine().services().Get<engine::PhysicsWorld>().Raycast(room + engine::Vector3(0, 2, 0), {0, -1, 0}, 3,
                                                                        engine::kAllLayers, floor));
    EXPECT_NEAR(floor.point.y, 0, 0.01f);
    EXPECT_NE(floor.collider->gameObject().name.find("Floor"), std::string::npos);
  }
  Restart();
  EXPECT_TRUE(Walkable(kRoomOne));
  EXPECT_TRUE(Walkable(kRoomTwo));
}

// Refused purchases: too little money says so; too low a level offers no
// button at all. Neither changes anything.
TEST_F(ExpansionsTest, ABuyFromALargeBalanceKeepsItsCents) {
  Funds(123456.78f, 1);
  OpenPage();
  VornCustomize& colour = Entry("CustomizeColor");
  ASSERT_TRUE(Click(colour.BtnShop));
  EXPECT_EQ(Cash(), 123456.78f - static_cast<float>(colour.Price));
}

TEST_F(ExpansionsTest, TooLittleMoneyOrTooLowALevelChangesNothing) {
  struct Case {
    const char* entry;
    float cash, level;
    bool offered;
  };
  const Case cases[] = {
      {"CustomizeExpandOne", kOne - 1, kOneLevel - 1, true},     {"CustomizeExpandOne", 2 * kOne, kOneLevel - 2, false},
      {"CustomizeExpandTwo", kTwo - 0.5f, kTwoLevel - 1, true},  {"CustomizeExpandTwo", 2 * kTwo, kTwoLevel - 2, false},
      {"CustomizeColor", CustomizePrices::kColour - 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + std::string(" at level ") + std::to_string(c.level));
    prefs = std::make_shared<RecordingPreferences>();
    Restart();
    Funds(c.cash, c.level);
    OpenPage();
    VornCustomize& e = Entry(c.entry);
    EXPECT_EQ(Shown(e.BtnShop), c.offered);
    EXPECT_FALSE(Shown(e.BtnDone));
    EXPECT_EQ(Shown(e.LockNote), !c.offered);
    auto* buy = e.BtnShop->GetComponent<Button>();
    if (c.offered) {
      ASSERT_TRUE(Click(buy));
      EXPECT_TRUE(PopupsDuring(0.5f).count("没有足够的钱"));
    } else {
      // Not even a handler waits on the hidden button.
      buy->onClick.Invoke(engine().log());
      run->Step();
    }
    EXPECT_EQ(Cash(), c.cash);
    EXPECT_EQ(prefs->GetString(c.entry), "");
    EXPECT_TRUE(Shown(refs().store.boxOne));
    EXPECT_TRUE(Shown(refs().store.boxTwo));
    EXPECT_FALSE(Shown(e.BtnDone));
  }
}

TEST_F(ExpansionsTest, ALevelGainedSinceThePageFirstOpenedUnlocksAtTheNextOpening) {
  Funds(kOne + 500, kOneLevel - 2);
  OpenPage();
  VornCustomize& one = Entry("CustomizeExpandOne");
  EXPECT_FALSE(Shown(one.BtnShop));
  ASSERT_TRUE(Click(hud().TurnOff));
  prefs->SetFloat("LevelStore", kOneLevel - 1);
  OpenPage();
  EXPECT_TRUE(Shown(one.BtnShop));
  EXPECT_FALSE(Shown(one.LockNote));
  ASSERT_TRUE(Click(one.BtnShop));
  EXPECT_EQ(Cash(), 500.0f);
}

TEST_F(ExpansionsTest, TheColourEditorPaintsTheStoreLiveAndTheColourSurvivesARestart) {
  EXPECT_EQ(StoreColor(), engine::Color(1, 0, 0, 1)) << "a first launch is red";
  OpenPage();
  VornCustomize& colour = Entry("CustomizeColor");
  ASSERT_TRUE(Click(colour.BtnShop));
  EXPECT_EQ(Cash(), 400.0f);
  ASSERT_TRUE(Click(colour.BtnDone));
  EXPECT_TRUE(Shown(hud().PanelColorize));
  EXPECT_FALSE(Shown(hud().PanelComputer));
  EXPECT_FALSE(Shown(hud().PlayerContainer));
  EXPECT_FALSE(Shown(hud().Computer.PanelCustomize));
  run->Step();

  const float channels[] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) hud().ColorSliders[i].slider->SetValue(channels[i]);
  run->Step();
  EXPECT_EQ(StoreColor(), engine::Color(0.25f, 0.5f, 0.75f, 1));
  hud().ColorSliders[0].slider->SetValue(0.9f);
  run->Step();
  EXPECT_EQ(StoreColor(), engine::Color(0.9f, 0.5f, 0.75f, 1));
  EXPECT_EQ(prefs->GetFloat("_Colorr"), 0.9f);
  EXPECT_EQ(prefs->GetFloat("_Colorb"), 0.75f);

  Restart();
  EXPECT_EQ(StoreColor(), engine::Color(0.9f, 0.5f, 0.75f, 1));
  // Bought once: the apply button opens the editor again, on the saved colour.
  OpenPage();
  VornCustomize& again = Entry("CustomizeColor");
  EXPECT_FALSE(Shown(again.BtnShop));
  ASSERT_TRUE(Click(again.BtnDone));
  run->Step();
  EXPECT_FLOAT_EQ(hud().ColorSliders[1].slider->value(), 0.5f);
  EXPECT_EQ(Cash(), 400.0f);
}

// Closing the editor, with its button or with Esc, brings back the HUD, the
// computer and its customise page, and keeps the colour.
TEST_F(ExpansionsTest, BackOriginalRestoresTheComputerAndTheHud) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "button");
    OpenPage();
    VornCustomize& colour = Entry("CustomizeColor");
    if (Shown(colour.BtnShop)) {
      ASSERT_TRUE(Click(colour.BtnShop));
    }
    ASSERT_TRUE(Click(colour.BtnDone));
    hud().ColorSliders[2].slider->SetValue(0.6f);
    run->Step();
    if (escape)
      Tap(engine::Key::Escape);
    else
      ASSERT_TRUE(Click(hud().ColorizeClose));
    EXPECT_FALSE(Shown(hud().PanelColorize));
    EXPECT_TRUE(Shown(hud().PanelComputer));
    EXPECT_TRUE(Shown(hud().Computer.PanelCustomize));
    EXPECT_TRUE(Shown(hud().PlayerContainer));
    EXPECT_EQ(StoreColor().b, 0.6f);
    ASSERT_TRUE(Click(hud().TurnOff));
    EXPECT_FALSE(Shown(hud().PanelComputer));
  }
}

}  // namespace
}  // namespace scenes_test
