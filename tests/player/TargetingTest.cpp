/*
 * Checks what the player is offered for the thing in view, and the icon lookup and eraser switch
 * of the same character. Each frame the view picks a target; a door or the computer on the station
 * layer shows the one interact button and wires its click to that target. Since doors and computer
 * share that button, many tests count its listeners: one too many would make a single press act
 * twice or on the wrong object. Look and LookAtSky both step a frame, so the button is up to date
 * when they return.
 */
#include <cmath>

#include "game/core/AdManager.h"
#include "game/core/VornMods.h"
#include "game/shell/AdvertService.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/VornBox.h"
#include "tests/player/PlayerWorld.h"
#include "vornkit/Door.h"

namespace player_test {
namespace {

// Two doors and the computer around the player, on the station layer.
struct TargetingTest : PlayerTest {
  BoxCollider& front = Box("Door+Front", {0, 1.6f, 3}, {1, 2, 0.2f}, kStationLayer);
  BoxCollider& side = Box("doorSide", {3, 1.6f, 0}, {0.2f, 2, 1}, kStationLayer);
  BoxCollider& computer = Box("InteractComputer", {-3, 1.6f, 0}, {0.2f, 1, 1}, kStationLayer);
  // Left on the default layer, at the same height and distance as the stations, so that the layer
  // is what sets it apart.
  BoxCollider& crate = Box("Crate", {0, 1.6f, -3}, {1, 1, 1});
  ui::Button& interact = *linker->BtnInteract;

  TargetingTest() { Step(3); }
  void Look(const Collider& c) {
    LookAt(c.transform().position());
    Step();
  }
  // A negative pitch looks up; at -80 degrees the view passes above all four boxes.
  void LookAtSky() {
    camera->SetEulerAngles({-80, 0, 0});
    Step();
  }
  // Null until the door has been looked at while stations are on offer, because that look adds the
  // component.
  Door* DoorOn(const Collider& c) { return c.gameObject().GetComponent<Door>(); }
  float Yaw(const Collider& c) { return c.transform().localEulerAngles().y; }
};

TEST_F(TargetingTest, NothingInSightHidesEveryContextButtonInOneFrame) {
  ui::Button* context[] = {linker->BtnInteract, linker->MoveBtn,    linker->DropBtn,   linker->ChangePriceBtn,
                           linker->PickUp,      linker->DataPrompt, linker->UnpackItem};
  // Switched on by hand, so that the check proves the frame hides them and not that they were
  // hidden from the start.
  for (ui::Button* b : context) b->gameObject().SetActive(true);
  interact.interactable = true;
  LookAtSky();
  for (ui::Button* b : context) EXPECT_FALSE(Shown(b)) << b->gameObject().name;
  EXPECT_FALSE(interact.interactable);
}

TEST_F(TargetingTest, AnythingButAStationOffersNothing) {
  Look(front);
  ASSERT_TRUE(Shown(&interact));
  Look(crate);
  EXPECT_FALSE(Shown(&interact));
  EXPECT_FALSE(interact.interactable);
  EXPECT_FLOAT_EQ(character->Distance, 6);
  // The crate is still recorded as the target; it just gets no button.
  EXPECT_EQ(character->SelectedTarget.get(), &crate.transform());
}

TEST_F(TargetingTest, ADoorIsOfferedAndToggled) {
  Look(front);
  ASSERT_NE(DoorOn(front), nullptr);  // added on first look
  EXPECT_TRUE(Shown(&interact));
  EXPECT_TRUE(interact.interactable);
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  EXPECT_TRUE(DoorOn(front)->IsInisilized);
  EXPECT_EQ(character->DoorActive.get(), &front.transform());

  ASSERT_TRUE(interact.Press());
  // The press renames the object at once, while the turn to 90 degrees takes time and is checked a
  // second later. The door must still answer to the button under its new name.
  EXPECT_EQ(front.gameObject().name, "dooropen");
  Seconds(1);
  EXPECT_NEAR(Yaw(front), 90, 1e-3f);
  EXPECT_EQ(interact.onClick.listenerCount(), 1);  // still looking: untouched
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(front.gameObject().name, "doorclose");
}

TEST_F(TargetingTest, LookingFromDoorToDoorRewiresWithoutASecondHandler) {
  Look(front);
  Look(side);
  // One, not two: the front door's handler has to go when the side door's is added, or the press
  // below would move both.
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  EXPECT_EQ(character->DoorActive.get(), &side.transform());
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(side.gameObject().name, "dooropen");
  EXPECT_EQ(front.gameObject().name, "Door+Front");  // the first door did not move

  // Away and back to the same door: its handler is still there, none is added.
  LookAtSky();
  EXPECT_FALSE(Shown(&interact));
  Look(side);
  EXPECT_TRUE(Shown(&interact));
  // Looking at nothing hides the button but keeps its handler, so coming back to the same door
  // must not add another.
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(side.gameObject().name, "doorclose");
}

TEST_F(TargetingTest, LookingAwayFromTheComputerAndBackKeepsOneHandler) {
  Look(computer);
  LookAtSky();
  Look(computer);
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  ASSERT_TRUE(interact.Press());
  // The log line is written once per handler run, so a doubled handler would show as 2 after a
  // single press.
  EXPECT_EQ(engine.log().Count("打开电脑"), 1);
}

TEST_F(TargetingTest, TheComputerOpensLogsAndAsksForAnAdvertEachTime) {
  // The advert service and its manager are in place before the computer is used, so that the press
  // has something to ask.
  AdvertService& adverts = AdvertService::Install(engine);
  scene.Create("AdManager").AddComponent<AdManager>();
  Look(front);
  ASSERT_TRUE(DoorOn(front)->IsInisilized);

  Look(computer);
  EXPECT_FALSE(DoorOn(front)->IsInisilized);  // the doors' marks are cleared
  EXPECT_TRUE(Shown(&interact));
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  ASSERT_TRUE(interact.Press());
  EXPECT_TRUE(ui->PanelComputer->activeSelf());
  EXPECT_EQ(engine.log().Count("打开电脑"), 1);
  EXPECT_EQ(adverts.interstitialsRequested(), 1);

  // Every use asks again.
  ui->PanelComputer->SetActive(false);
  // The panel was closed by hand and no frame has run since, so the same handler has to serve the
  // second press.
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(engine.log().Count("打开电脑"), 2);
  EXPECT_EQ(adverts.interstitialsRequested(), 2);

  // Back at the door, its handler is wired again.
  Look(front);
  // Still one: the door's handler has replaced the computer's instead of joining it.
  EXPECT_EQ(interact.onClick.listenerCount(), 1);
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(front.gameObject().name, "dooropen");
}

TEST_F(TargetingTest, AtTheCheckoutWithGoodsStationsAreNotOffered) {
  // Both flags are set together, the state this test is about: locked at the checkout and busy
  // with items.
  flags().IsLocked = true;
  flags().IsBusyWithItems = true;
  Look(side);
  EXPECT_FALSE(Shown(&interact));
  // The look is cut off before the door is even prepared, so no component was added.
  EXPECT_EQ(DoorOn(side), nullptr);
  Look(computer);
  EXPECT_FALSE(Shown(&interact));
  // A button that is not offered refuses the press, so the panel stays closed.
  EXPECT_FALSE(interact.Press());
  EXPECT_FALSE(ui->PanelComputer->activeSelf());
}

TEST_F(TargetingTest, ScenesButtonHandlersSurviveTheRewiring) {
  int sceneBound = 0;
  // A persistent listener stands for one bound in the scene. Rewiring may remove just the handlers
  // it added itself, so after two doors this one still runs, and runs once.
  interact.onClick.AddPersistentListener([&] { ++sceneBound; });
  Look(front);
  Look(side);
  ASSERT_TRUE(interact.Press());
  EXPECT_EQ(sceneBound, 1);
}

TEST(IconItemTest, FindsTheFirstIconOfThatNameInCatalogueOrder) {
  PlayerWorld w;
  GameObject& panel = w.scene.Create("PanelComputer");
  auto& comp = panel.AddComponent<ComputerController>();
  auto& fruit = w.scene.Create("Fruit").AddComponent<ComputerButtons>();
  auto& drinks = w.scene.Create("Drinks").AddComponent<ComputerButtons>();
  auto item = [](const char* name, const char* icon) {
    ShopItem s;
    s.NameItem = name;
    s.ImageIcon.name = icon;
    return s;
  };
  fruit.Items = {item("苹果", "apple"), item("香蕉", "banana")};
  // The juice shares the icon name "apple" with the first fruit. The search goes by icon name, not
  // item name, and the order in COMP decides, so the fruit wins.
  drinks.Items = {item("可乐", "cola"), item("苹果汁", "apple")};
  comp.COMP = {&fruit, &drinks};
  panel.SetActive(false);  // found while the screen is closed too

  const Sprite* cola = w.character->IconItem("cola");
  ASSERT_NE(cola, nullptr);
  // The result points into the catalogue entry itself and is no copy, so it is good only as long
  // as Items is left in place.
  EXPECT_EQ(cola, &drinks.Items[0].ImageIcon);
  EXPECT_EQ(w.character->IconItem("apple"), &fruit.Items[0].ImageIcon);
  EXPECT_EQ(w.character->IconItem("melon"), nullptr);
}

TEST(EraserTest, FollowsTheButtonsUnlessCarryingOrAtTheCounter) {
  PlayerWorld w;
  w.Step();
  w.character->SetEraser(true);
  EXPECT_TRUE(w.eraser->activeSelf());
  EXPECT_TRUE(w.flags().IsEraser);
  // The mode is kept as the text "true" or "false", next to the flag and the object's active
  // state; the three change together.
  EXPECT_EQ(w.character->STINGCONTROLLER->ModeActiveErased, "true");
  // Raises one blocker per round, box, big box, then the counter's own lock, and clears the other
  // two, so each has to stop the switch by itself.
  for (int blocker = 0; blocker < 3; ++blocker) {
    w.flags().IsHoldingBox = blocker == 0;
    w.flags().IsHoldingBigBox = blocker == 1;
    w.counter->IsLocked = blocker == 2;
    w.character->SetEraser(false);
    EXPECT_TRUE(w.eraser->activeSelf()) << blocker;
    EXPECT_EQ(w.character->STINGCONTROLLER->ModeActiveErased, "true") << blocker;
  }
  // With the last blocker gone the same call goes through, which shows that the refusals came from
  // the blockers.
  w.counter->IsLocked = false;
  w.flags().IsHoldingBigBox = false;
  w.character->SetEraser(false);
  EXPECT_FALSE(w.eraser->activeSelf());
  EXPECT_FALSE(w.flags().IsEraser);
  EXPECT_EQ(w.character->STINGCONTROLLER->ModeActiveErased, "false");
}

}  // namespace
}  // namespace player_test
