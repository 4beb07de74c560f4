/*
 * These tests play through the life of a carried box: looking at it, picking it up, aiming,
 * putting it down, saving it and throwing it away. BoxCarryTest adds stock, sounds and small boxes
 * to the miniature store, and the tests drive it by turning the camera, pressing buttons and
 * running frames of 0.02 s. The effects are then read from the buttons, the box's fields and the
 * preferences. Interaction follows the camera, so a frame must run after each turn before the
 * buttons are checked.
 */
#include <string>

#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/PropFactory.h"
#include "game/core/ITrashLid.h"
#include "game/core/WorldRecord.h"
#include "game/stock/BoxPacking.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/VornBox.h"
#include "tests/player/PlayerWorld.h"

namespace player_test {
namespace {

// Height expected of the drop marker while the player aims at the floor. Over another box the
// marker is expected at that box's top instead.
constexpr float kMarkerFloor = 0.3718468f;
// A small box stands on its centre's height.
constexpr float kSmallHalf() { return game::PropFactory::kSmallBoxSize.y / 2; }

// A lid that is busy when the test says so.
class TestLid : public ITrashLid {
 public:
  // A box waiting in the dumpster is cleaned away once this turns true; while it stays false the
  // box remains.
  bool busy = false;
  bool IsBusy() const override { return busy; }
};

// The player world with the game's box templates and box panel, a good to
// pack, the sounds a box plays, and small boxes made like the delivery makes them.
struct BoxCarryTest : PlayerTest {
  GameObject& goodTemplate = scene.CreateTemplate("Soap");
  Sprite icon = Icon();
  // These references can be bound here because the base class has already built the HUD and set
  // linker by the time the members are initialised.
  ui::Button& pick = *linker->PickUp;
  ui::Button& prompt = *linker->DataPrompt;
  ui::Button& drop = *linker->DropBtn;
  AudioSource& landing = *Sound("StoneImpactFround").GetComponent<AudioSource>();
  AudioSource& opening = *Sound("BoxOpenSound").GetComponent<AudioSource>();

  static Sprite Icon() {
    Sprite s;
    s.name = "soap_icon";
    // Copies of the sprite share this one image, so a test can compare image pointers to tell that
    // the panel shows this very icon.
    s.image = std::make_shared<engine::Image>(4, 4);
    return s;
  }
  BoxCarryTest() {
    auto& standing = goodTemplate.AddComponent<BoxCollider>();
    standing.size = {0.1f, 0.2f, 0.1f};
    // Half the height of 0.2, which puts the collider's bottom at the good's origin.
    standing.center = {0, 0.1f, 0};
    game::SetupStock(engine, *controller->gameObject().GetComponent<VornMods>());
    character->InventoryPanel = controller->gameObject().GetComponent<BoxPanel>();
    Step(2);
  }
  VornBox& NewBox(Vector3 at, int goods = 3, const std::string& name = "香皂") {
    VornBox& box = BoxPacking::NewBox(scene, *controller->ModsController->BoxSmall);
    box.transform().SetPosition(at);
    box.ItemName = name;
    box.IconItem = icon;
    box.CountItems = goods;
    // Fills slots 0 to goods - 1, in line with CountItems above. Activation comes last, so
    // whatever runs then finds the box placed, named and packed.
    for (int j = 0; j < goods; ++j) BoxPacking::PutGood(box, j, goodTemplate, name, icon, 2.5f);
    box.gameObject().SetActive(true);
    return box;
  }
  void Look(Vector3 at) {
    LookAt(at);
    // The offer is worked out during a frame, so turning the camera alone would leave the buttons
    // as they were.
    Step();
  }
  static bool OnOutline(const VornBox& box) {
    // Looks at the first child because highlighting changes the layer there and not on the root.
    // The box must have at least one child.
    return box.transform().GetChild(0)->gameObject().layer() == GameLayers::kOutline;
  }
  // Picks up the box in front of the player.
  void PickUp(VornBox& box) {
    Look(box.transform().position());
    // A failed assertion here ends this helper but not the test that called it, so the caller's
    // later checks may fail as a consequence.
    ASSERT_TRUE(pick.Press());
    Step();
  }
};

TEST_F(BoxCarryTest, LookingAtASmallBoxOffersItsPanelAndLookingAwayWithdrawsIt) {
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  // Thirty frames, or 0.6 s, for the box to come to rest before it is looked at.
  Step(30);
  Look(box.transform().position());
  EXPECT_TRUE(Shown(&pick));
  EXPECT_TRUE(Shown(&prompt));
  EXPECT_EQ(prompt.transform().Find("LabelBack/Label")->gameObject().GetComponent<ui::Text>()->text, "香皂");
  EXPECT_EQ(prompt.transform().Find("Icon")->gameObject().GetComponent<ui::Image>()->sprite.image, icon.image);
  EXPECT_TRUE(OnOutline(box));
  EXPECT_EQ(box.gameObject().layer(), GameLayers::kSmallBox);  // the root keeps its layer
  ASSERT_EQ(character->InteractHistroy.size(), 1u);

  Look({3, 0, 3});  // the floor
  EXPECT_FALSE(Shown(&pick));
  EXPECT_FALSE(Shown(&prompt));
  EXPECT_FALSE(OnOutline(box));
}

TEST_F(BoxCarryTest, FromTheComputerStraightToABoxTheComputerIsNoLongerOffered) {
  BoxCollider& computer = Box("InteractComputer", {-1.2f, 1.0f, 2.5f}, {0.4f, 0.4f, 0.4f}, kStationLayer);
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  Look(computer.transform().position());
  ASSERT_TRUE(Shown(linker->BtnInteract));
  // Goes from one target to the other with no frame in between that looks at neither, so the
  // computer's offer has to be withdrawn by the box's.
  Look(box.transform().position());
  EXPECT_TRUE(Shown(&pick));
  EXPECT_FALSE(Shown(linker->BtnInteract));
  EXPECT_FALSE(linker->BtnInteract->interactable);
}

TEST_F(BoxCarryTest, WithTheEraserInHandABoxOffersNoPanel) {
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  character->SetEraser(true);
  Look(box.transform().position());
  EXPECT_FALSE(Shown(&pick));
  EXPECT_FALSE(Shown(&prompt));
}

TEST_F(BoxCarryTest, PickingUpPutsTheOpenBoxInTheHandsAndOffersTheDrop) {
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  PickUp(box);
  EXPECT_TRUE(opening.isPlaying());
  EXPECT_TRUE(box.BoxInUse);
  EXPECT_TRUE(flags().IsHoldingBox);
  EXPECT_EQ(character->BoxHolding.get(), &box);
  EXPECT_EQ(box.transform().parent(), character->HolderBox.get());
  EXPECT_EQ(box.transform().localPosition(), Vector3::zero());
  EXPECT_TRUE(box.gameObject().GetComponent<Rigidbody>()->isKinematic);
  // With its colliders on, a held box could push against the player or block the view ray; the
  // body is kinematic, so it stays where the hands are.
  for (Collider* c : box.gameObject().GetComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled);
  EXPECT_TRUE(box.gameObject().GetComponent<Animation>()->IsPlaying("Open"));
  EXPECT_FALSE(Shown(&pick));
  EXPECT_FALSE(Shown(&prompt));
  EXPECT_TRUE(Shown(&drop));
}

TEST_F(BoxCarryTest, TheMarkerFollowsTheAimOnTheFloorAndOnAnotherBox) {
  VornBox& other = NewBox({1.5f, kSmallHalf(), 3});
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  PickUp(box);
  struct Case {
    const char* what;
    Vector3 aim;
    float markerY;
  };
  const Case cases[] = {
      {"the floor", {-1.2f, 0, 3}, kMarkerFloor},
      {"the top of another box", other.transform().position() + Vector3(0, kSmallHalf(), 0), 2 * kSmallHalf()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LookAt(c.aim);
    Step(40);  // the marker eases there
    ASSERT_TRUE(box.InteractedOBJ);
    const Vector3 marker = box.InteractedOBJ->position();
    EXPECT_TRUE(box.InteractedOBJ->gameObject().activeSelf());
    EXPECT_NEAR(marker.x, c.aim.x, 0.02f);
    EXPECT_NEAR(marker.z, c.aim.z, 0.02f);
    EXPECT_NEAR(marker.y, c.markerY, 0.02f);
    EXPECT_TRUE(Shown(&drop));
    EXPECT_TRUE(drop.interactable);
  }
}

TEST_F(BoxCarryTest, NoSpotToAimAtDisablesTheDropAndAPriceTagHidesIt) {
  BoxCollider& tag = Box("PriceTag", {0, 1.2f, 3}, {0.3f, 0.1f, 0.05f});
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  PickUp(box);
  Look({-1, 0, 3});
  // Makes sure the marker is on first, so that finding it off below shows it was switched off.
  ASSERT_TRUE(box.InteractedOBJ->gameObject().activeSelf());

  Look({0, 0, 3});  // the floor, but x is exactly 0
  // Here the button stays visible but cannot be used, unlike the sky and the price tag below,
  // which hide it altogether.
  EXPECT_TRUE(Shown(&drop));
  EXPECT_FALSE(drop.interactable);
  EXPECT_FALSE(box.InteractedOBJ->gameObject().activeSelf());

  camera->SetEulerAngles({-80, 0, 0});  // the sky: nothing in sight at all
  Step();
  EXPECT_FALSE(Shown(&drop));

  Look(tag.transform().position());
  EXPECT_FALSE(Shown(&drop));
  EXPECT_FALSE(box.InteractedOBJ->gameObject().activeSelf());
  EXPECT_EQ(character->LastShelf.get(), &tag.transform());
}

TEST_F(BoxCarryTest, PuttingDownLandsTheBoxOneAboveTheMarkerAfterTheLidCloses) {
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  Step(30);
  PickUp(box);
  const Vector3 spot{-1.5f, 0, 3.5f};
  Look(spot);
  Step(20);
  ASSERT_TRUE(drop.Press());
  EXPECT_FALSE(Shown(&drop));
  EXPECT_TRUE(box.gameObject().GetComponent<Animation>()->IsPlaying("Close"));
  // 0.9 s is 45 frames. The six frames after it reach 1.02 s, so the release has to fall between
  // these two moments.
  Seconds(0.9f);
  EXPECT_TRUE(flags().IsHoldingBox);  // still closing in the hands
  EXPECT_EQ(box.transform().parent(), character->HolderBox.get());

  Step(6);
  EXPECT_FALSE(flags().IsHoldingBox);
  EXPECT_EQ(character->BoxHolding.get(), nullptr);
  EXPECT_EQ(box.transform().parent(), nullptr);
  EXPECT_NEAR(box.transform().position().x, box.PosAfterMoveTo.x, 1e-4f);
  // The box is let go one unit above the marker. The limit of 0.8 leaves room for what it may have
  // fallen in the frames since then.
  EXPECT_GT(box.transform().position().y, box.PosAfterMoveTo.y + 0.8f);
  // Sound and dust start at the release, while the box is still in the air, and not when it
  // touches the floor.
  EXPECT_TRUE(landing.isPlaying());
  EXPECT_NE(scene.Find("LandingDust"), nullptr);
  EXPECT_FALSE(box.InteractedOBJ->gameObject().activeSelf());
  EXPECT_FALSE(box.gameObject().GetComponent<Rigidbody>()->isKinematic);

  Seconds(3.5f);  // fallen, and the dust is gone
  EXPECT_NEAR(box.transform().position().y, kSmallHalf(), 0.02f);
  EXPECT_NEAR(box.transform().position().x, spot.x, 0.1f);
  EXPECT_EQ(scene.Find("LandingDust"), nullptr);
}

TEST_F(BoxCarryTest, ABoxIsWrittenAfterAFifthOfASecondThenOnlyWhenItMoves) {
  VornBox& box = NewBox({2, kSmallHalf(), 4});
  box.IDInstance = controller->NewInstanceId();
  // Nine frames stay just below the 0.2 s wait and the three after them reach 0.24 s, so the first
  // record has to appear in between.
  Step(9);  // 0.18 s
  EXPECT_EQ(prefs->GetString(VornRef::ContainerGamePlay), "");
  Step(3);
  const std::string first = prefs->GetString(VornRef::ContainerGamePlay);
  EXPECT_EQ(first, box.IDInformation);
  EXPECT_EQ(WorldRecord::Split(first)->instance(), box.IDInstance);

  const long atRest = prefs->writeCount();
  // A full second at rest must not add a single write.
  Step(50);
  EXPECT_EQ(prefs->writeCount(), atRest);
  // Pushed, it is rewritten while it slides.
  box.gameObject().GetComponent<Rigidbody>()->velocity = {2, 0, 0};
  Step(5);
  // Asks for at least three writes in five frames, so the record has to keep up with the slide and
  // not just note its end.
  EXPECT_GE(prefs->writeCount(), atRest + 3);
  EXPECT_EQ(prefs->GetString(VornRef::ContainerGamePlay), box.IDInformation);
}

TEST_F(BoxCarryTest, TheDumpsterCleansABoxOnceWhenTheLidOpens) {
  auto& lid = scene.Create("Lid").AddComponent<TestLid>();
  Box("BoxDestroyer", {6, 0.5f, 6}, {2, 1, 2}, 0, true);
  VornBox& box = NewBox({0, kSmallHalf(), 6});
  box._Dumpset = &lid;
  // This reference turns false when the box is destroyed, so the test can ask about the box
  // without touching a dead object.
  const engine::Ref<VornBox> alive(&box);
  Step(30);
  // A record has to exist first, or finding none at the end would prove nothing.
  ASSERT_FALSE(prefs->GetString(VornRef::ContainerGamePlay).empty());
  // In, out and in again: one clean-up.
  for (float x : {6.0f, 0.0f, 6.0f}) {
    box.transform().SetPosition({x, kSmallHalf(), 6});
    Step(5);
  }
  EXPECT_FALSE(box.IsDestroyed);
  // Entering a second time must not start another clean-up beside the one that is already waiting.
  EXPECT_EQ(box.runningRoutines(), 1);
  Seconds(1);
  ASSERT_TRUE(alive);  // waits for the lid
  lid.busy = true;
  // One frame with the lid busy is enough to destroy the box and take its record out of the
  // preferences.
  Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(prefs->GetString(VornRef::ContainerGamePlay), "");
}

TEST_F(BoxCarryTest, ABoxFindsTheLidWhenItLandsInTheDumpster) {
  // The box is made first: it looks for the lid only when it needs it.
  Box("BoxDestroyer", {6, 0.5f, 6}, {2, 1, 2}, 0, true);
  VornBox& box = NewBox({0, kSmallHalf(), 6});
  const engine::Ref<VornBox> alive(&box);
  Step(30);
  // Nothing has needed the lid yet, so the field is still empty. The lid is created after this,
  // and the box has to find it by itself once it is in the dumpster.
  EXPECT_FALSE(box._Dumpset);
  auto& lid = scene.Create("Lid").AddComponent<TestLid>();
  box.transform().SetPosition({6, kSmallHalf(), 6});
  Seconds(1);
  EXPECT_EQ(box._Dumpset.get(), &lid);
  ASSERT_TRUE(alive);
  lid.busy = true;
  Step();
  EXPECT_FALSE(alive);
}

TEST_F(BoxCarryTest, ABoxTakenBackOutOfTheDumpsterIsNoLongerCleanedAway) {
  auto& lid = scene.Create("Lid").AddComponent<TestLid>();
  // Touching the box's side, out of the player's line of sight to it.
  Box("BoxDestroyer", {0.3f, kSmallHalf(), 2.5f}, {0.2f, 0.2f, 0.2f}, 0, true);
  VornBox& box = NewBox({0, kSmallHalf(), 2.5f});
  box._Dumpset = &lid;
  const engine::Ref<VornBox> alive(&box);
  Step(30);
  ASSERT_FALSE(box.IsDestroyed);
  PickUp(box);
  // The flag is true although the box lives on, so it cannot be read as "the object is gone". What
  // ends the clean-up is that no routine is left to wait for the lid.
  EXPECT_TRUE(box.IsDestroyed);
  EXPECT_EQ(box.runningRoutines(), 0);
  // Carried past the opening lid, it stays in the hands.
  lid.busy = true;
  // A single frame is enough to remove a waiting box in the tests above, so three would show a
  // clean-up that was still running.
  Step(3);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(flags().IsHoldingBox);
}

}  // namespace
}  // namespace player_test
