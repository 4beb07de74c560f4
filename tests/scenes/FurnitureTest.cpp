/*
 * Drives the placing of furniture through the real HUD buttons and checks the outcome twice: in
 * the live scene and in the saved record lines. A typical run takes a delivered box, unpacks it
 * into a ghost that follows the aim, reads the ghost's tint and the state of PlaceBtn, then
 * presses to set the piece down. Moving a placed unit goes through the same ghost and the same
 * button. The order matters: a box has to be unpacked, or MoveBtn pressed, before an aim tests a
 * spot. The first group of tests follows records and restarts, the second the rules on where a
 * piece may stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/BooleanManager.h"
#include "game/core/GameLayers.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/FurnitureSetup.h"
#include "game/stock/BigBoxGhost.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/GhostSpot.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "tests/scenes/StoreFixture.h"
#include "vornkit/VornBackend.h"

namespace scenes_test {
namespace {

using engine::Vector3;

struct FurnitureTest : FurnishedStoreTest {};

// The line must be one that Split accepts, because the result is dereferenced without a check. The
// same holds for RotationOf.
Vector3 PositionOf(engine::Engine& e, const std::string& line) {
  return VornBackend::StringToVector3(e.log(), std::string(WorldRecord::Split(line)->position()));
}
Vector3 RotationOf(engine::Engine& e, const std::string& line) {
  return VornBackend::StringToVector3(e.log(), std::string(WorldRecord::Split(line)->rotation()));
}

// The y of an angle, in 0..360.
float Heading(float y) { return std::fmod(std::fmod(y, 360.0f) + 360.0f, 360.0f); }

// The argument of PlaceUnit is the number of quarter turns. From 180, two turns give 180 + 90 + 90
// = 360, which wraps to 0; one turn, as in the restart test, gives 270.
TEST_F(FurnitureTest, AnUnpackedBoxTurnedTwiceIsPlacedTurnedHalfRoundWithItsRecordAndTheBoxRecordGone) {
  // It starts facing the player, who looks along +Z (a heading of 180).
  VornReference& unit = PlaceUnit(2);
  EXPECT_FALSE(flags().IsHoldingBigBox);
  EXPECT_TRUE(scene().FindObjectsOfType<VornBox>().empty());
  EXPECT_TRUE(LinesNamed("BigBox").empty());
  EXPECT_EQ(unit.gameObject().layer(), GameLayers::kStoreObject);
  // The 0.05 is added before wrapping so that rounding just below zero passes. An angle of -0.02
  // becomes 0.03, where without the shift it would wrap to 359.98 and fail against 0.
  EXPECT_NEAR(Heading(unit.transform().eulerAngles().y + 0.05f), 0, 0.1f);
  EXPECT_NEAR(unit.transform().position().x, kSpot.x, 0.05f);
  EXPECT_NEAR(unit.transform().position().z, kSpot.z, 0.05f);
  const std::vector<std::string> lines = LinesNamed(ShelfUnit().OBJ->name);
  // Stops the test here if the count is wrong, since the lines below index the first record.
  ASSERT_EQ(lines.size(), 1u);
  const WorldRecord record = *WorldRecord::Split(lines[0]);
  EXPECT_EQ(record.title(), ShelfUnit().NameItem);
  EXPECT_EQ(record.icon(), ShelfUnit().ImageIcon.name);
  EXPECT_EQ(record.used(), 1);
  EXPECT_TRUE(WorldRecord::IsInstanceId(record.instance()));
  EXPECT_NEAR(Heading(RotationOf(engine(), lines[0]).y + 0.05f), 0, 0.1f);
  EXPECT_NEAR(PositionOf(engine(), lines[0]).z, kSpot.z, 0.05f);
  EXPECT_FALSE(buttons().PlaceBtn->gameObject().activeSelf());
  EXPECT_FALSE(buttons().RotateLeft->gameObject().activeSelf());
}

TEST_F(FurnitureTest, AGhostOnAWallIsRefusedInTheWrongColourAndBackOnTheFloorAccepted) {
  VornBox& box = DeliveredBox();
  Unpack(box);
  BigBoxGhost& ghost = BigBoxGhost::Of(box);
  // Reads the colour afresh at each call, so one lambda serves both before and after an aim. It
  // needs a non-empty Renders, which is asserted before the first call.
  const auto tint = [&] { return ghost.Renders.front()->materials().front()->color; };
  Aim(kFrom, kSpot);
  ASSERT_FALSE(ghost.Renders.empty());
  EXPECT_TRUE(buttons().PlaceBtn->interactable);
  // Each wall of the store where a player might set a unit down: from where,
  // looking at which floor point by the wall.
  struct Case {
    const char* wall;
    Vector3 from, at;
  };
  const Case cases[] = {
      {"the back room's side wall", {8, 0.05f, 21.5f}, {9.9f, 0, 21.5f}},
      {"the shop's side wall", {7, 0.05f, 2.5f}, {9.9f, 0, 2.0f}},
      {"the shop's front wall", {-6, 0.05f, 3.5f}, {-6, 0, 0.15f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    Aim(c.from, c.at);
    EXPECT_FALSE(buttons().PlaceBtn->interactable);
    EXPECT_EQ(tint(), hub().WrongColor);
    // Going back to the good spot after each wall proves that a refusal can be undone, and makes
    // the next wall start from an accepted state, so its refusal cannot be left over from the one
    // before.
    Aim(kFrom, kSpot);
    EXPECT_TRUE(buttons().PlaceBtn->interactable);
    EXPECT_EQ(tint(), hub().NormalColor);
  }
}

TEST_F(FurnitureTest, AfterALostAimAnAllowedSpotEnablesPlacingAgain) {
  VornBox& box = DeliveredBox();
  Unpack(box);
  Aim(kFrom, kSpot);
  // The carrying ray found no point (the pass looked past everything it hit).
  BigBoxGhost& ghost = BigBoxGhost::Of(box);
  // Called directly instead of through Aim, to get the case without a point for certain. The zero
  // vector is a filler here, not a spot to test.
  ghost.StartHoldBoxBig(Vector3::zero(), false);
  EXPECT_FALSE(ghost.GhostOBJ->gameObject().activeSelf());
  EXPECT_FALSE(buttons().PlaceBtn->interactable);
  // The same aim as before the loss. Both the ghost and the button have to recover, as the lost
  // aim hid one and disabled the other.
  Aim(kFrom, kSpot);
  EXPECT_TRUE(ghost.GhostOBJ->gameObject().activeSelf());
  EXPECT_TRUE(buttons().PlaceBtn->gameObject().activeSelf());
  EXPECT_TRUE(buttons().PlaceBtn->interactable);
}

TEST_F(FurnitureTest, AMovedUnitKeepsItsRecordUntilPlacedThenTheRecordFollows) {
  // Turned its back to the player: the look meets the unit, not a price tag.
  VornReference& unit = PlaceUnit(2);
  // Kept because the target below has y = 0: the move has to change x and z but leave the unit at
  // the height it had.
  const float height = unit.transform().position().y;
  const std::vector<std::string> before = LinesNamed(ShelfUnit().OBJ->name);
  ASSERT_EQ(before.size(), 1u);
  // Aims one unit above the origin, so that the look meets the body of the piece and not the floor
  // at its foot.
  Aim(kFrom, unit.transform().position() + Vector3{0, 1, 0});
  ASSERT_TRUE(buttons().MoveBtn->gameObject().activeSelf());
  ASSERT_TRUE(buttons().MoveBtn->Press());
  EXPECT_TRUE(flags().IsMovingObject);
  const Vector3 there{-3, 0, 21.5f};
  Aim({-3, 0.05f, 18.8f}, there);
  EXPECT_FALSE(unit.gameObject().activeSelf());
  EXPECT_TRUE(buttons().RotateRight->Press());
  run->Step(2);
  // Compared while the unit is hidden and its ghost already turned: until PlaceBtn is pressed, the
  // save still describes the old place.
  EXPECT_EQ(LinesNamed(ShelfUnit().OBJ->name), before);
  ASSERT_TRUE(buttons().PlaceBtn->interactable);
  ASSERT_TRUE(buttons().PlaceBtn->Press());
  run->Seconds(0.5f);
  EXPECT_FALSE(flags().IsMovingObject);
  EXPECT_TRUE(unit.gameObject().activeSelf());
  EXPECT_NEAR(unit.transform().position().x, there.x, 0.05f);
  EXPECT_FLOAT_EQ(unit.transform().position().y, height);
  EXPECT_NEAR(Heading(unit.transform().eulerAngles().y), 270, 0.1f);
  const std::vector<std::string> after = LinesNamed(ShelfUnit().OBJ->name);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NEAR(PositionOf(engine(), after[0]).x, there.x, 0.05f);
  // The position in the record changed but its instance id did not, so the move updated the unit's
  // own record and did not swap it for a new one.
  EXPECT_EQ(WorldRecord::Split(after[0])->instance(), WorldRecord::Split(before[0])->instance());
}

TEST_F(FurnitureTest, TheEraserOffersNeitherMovingNorUnpackingAndASecondUnitCountsOneHigher) {
  VornReference& first = PlaceUnit(0);
  VornBox& box = DeliveredBox();
  auto& player = *run->refs.player->GetComponent<VornCharacter>();
  player.SetEraser(true);
  Aim(kFrom, first.transform().position() + Vector3{0, 1, 0});
  EXPECT_FALSE(buttons().MoveBtn->gameObject().activeSelf());
  const Vector3 at = box.transform().position();
  // Stands 2.5 away on the -Z side of the box and looks at it, a view in which UnpackItem would be
  // offered without the eraser.
  Aim({at.x, 0.05f, at.z - 2.5f}, at);
  EXPECT_FALSE(buttons().UnpackItem->gameObject().activeSelf());
  // The eraser has to be put away before Unpack, which depends on the button just shown to be
  // hidden.
  player.SetEraser(false);
  Unpack(box);
  const Vector3 there{-3, 0, 21.5f};
  Aim({-3, 0.05f, 18.8f}, there);
  ASSERT_TRUE(buttons().PlaceBtn->Press());
  run->Seconds(0.5f);
  std::vector<int> counts;
  for (const VornReference* r : Placed()) counts.push_back(r->CountItems);
  // Sorted so that the check does not depend on the order in which Placed returns the units.
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
  EXPECT_EQ(LinesNamed(ShelfUnit().OBJ->name).size(), 2u);
}

TEST_F(FurnitureTest, ARestartRestoresPlacedFurnitureWhereItWas) {
  VornReference& unit = PlaceUnit(1);
  // Copied before the restart, because the unit belongs to the scene that Restart replaces. After
  // it, use the reference found anew below.
  const Vector3 at = unit.transform().position();
  const std::vector<std::string> before = Lines();
  Restart();
  run->Seconds(0.5f);
  const std::vector<VornReference*> placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  const VornReference& again = *placed.front();
  EXPECT_TRUE(again.gameObject().activeInHierarchy());
  EXPECT_EQ(again.gameObject().layer(), GameLayers::kStoreObject);
  EXPECT_NEAR((again.transform().position() - at).magnitude(), 0, 0.01f);
  EXPECT_NEAR(Heading(again.transform().eulerAngles().y), 270, 0.1f);
  EXPECT_EQ(again.ItemName, ShelfUnit().NameItem);
  // It finds its own record: nothing is added or rewritten.
  EXPECT_EQ(Lines(), before);
}

// A decoration is delivered as a placed object: it saves itself with its
// icon and comes back after a restart.
TEST_F(FurnitureTest, ADeliveredDecorationIsSavedAndComesBackAfterARestart) {
  const ShopItem* plant = nullptr;
  // Takes the first catalogue item marked ShouldPlaceInside. The pointer leads into the catalogue,
  // so it is good only until the restart.
  for (const auto& category : scene().FindObjectOfType<ComputerController>(true)->COMP)
    for (const ShopItem& item : category->Items)
      if (item.ShouldPlaceInside && !plant) plant = &item;
  ASSERT_NE(plant, nullptr);
  // An order of two, so that the checks below can tell a record for each object from one record
  // shared by both.
  const std::vector<ManagerSpawning> order = {plant->LineOf(2)};
  hub().SpawnNotification({plant->NameItem}, &order);
  run->Seconds(0.5f);
  // The catalogue goes with the scene: keep the names.
  const std::string name = plant->OBJ->name, icon = plant->ImageIcon.name;
  const std::vector<std::string> records = LinesNamed(name);
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& r : records) EXPECT_EQ(WorldRecord::Split(r)->icon(), icon) << r;
  EXPECT_NE(records[0], records[1]);  // two objects, two records

  Restart();
  run->Seconds(0.5f);
  EXPECT_EQ(LinesNamed(name), records);
  int restored = 0;
  // Counted by icon, so that other placed objects in the scene do not disturb the total. It also
  // shows that the icon itself was restored from the record.
  for (const VornReference* placed : scene().FindObjectsOfType<VornReference>())
    restored += placed->IconItem.name == icon ? 1 : 0;
  EXPECT_EQ(restored, 2);
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// Where placing furniture is up to the player, and where the store decides.
struct PlacementTest : FurnishedStoreTest {
  engine::GameObject& Ghost(VornBox& box) { return BigBoxGhost::Of(box).GhostOBJ->gameObject(); }
  // Unpacks box seen from side (a unit vector on the floor), two and a half steps away.
  void UnpackFrom(VornBox& box, Vector3 side) {
    // With side (1, 0, 0) the player stands at x + 2.5 and looks back along -X at the box.
    const Vector3 at = box.transform().position();
    Aim({at.x + side.x * 2.5f, 0.05f, at.z + side.z * 2.5f}, at);
    ASSERT_TRUE(buttons().UnpackItem->Press());
    run->Step(2);
  }
  // Tells only that the button is disabled. A hidden ghost disables it too, so a test about a spot
  // should first assert that the ghost is shown.
  bool Refused() { return !buttons().PlaceBtn->interactable; }
  // Each spot the store keeps clear, and a look at it from a place a player might stand.
  struct Spot {
    const char* what;
    Vector3 from, at;
  };
  static constexpr Vector3 kCounterTop{5.0f, 0.95f, 4.0f};
  // Keep the counter first: the test of moved units takes it as kRefused[0].
  static constexpr Spot kRefused[] = {
      {"on the checkout counter", {2.4f, 0.05f, 2.2f}, kCounterTop},
      {"on the entrance's door mat", {0, 0.05f, 4.5f}, {0, 0, 1.6f}},
      {"in the back-room doorway", {-6, 0.05f, 14.5f}, {-6, 0, 17.2f}},
      {"in the customers' line at the counter", {1.0f, 0.05f, 8.0f}, {3.15f, 0, 5.6f}},
      {"in the cashier's walkway", {7.8f, 0.05f, 1.2f}, {5.75f, 0, 3.25f}},
      {"on the computer's desk", {-7.0f, 0.05f, 4.0f}, {-9.3f, 0.6f, 4.0f}},
      {"outside on the pavement", {4, 0.05f, -4.5f}, {4, 0, -2}},
      {"in the yard", {2, 0.05f, 28}, {2, 0, 31}},
  };
};

TEST_F(PlacementTest, ANewUnitStartsWithItsFrontToThePlayerAndAnArrowShowsWhichWayItFaces) {
  struct Case {
    const char* view;
    Vector3 side;
    float heading;  // the front (+Z) turned towards side
    Vector3 place;  // then set up there, out of the way of the next
  };
  // The headings are the angles that turn +Z towards side: (0, 0, -1) gives 180 and (1, 0, 0)
  // gives 90. Two different sides show that the ghost follows the player and does not start at one
  // fixed angle.
  const Case cases[] = {{"from the shop's side", {0, 0, -1}, 180, kSpot},
                        {"from the right", {1, 0, 0}, 90, {4.0f, 0, 21.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    VornBox& box = DeliveredBox();
    UnpackFrom(box, c.side);
    engine::GameObject& ghost = Ghost(box);
    EXPECT_NEAR(Heading(ghost.transform().eulerAngles().y), c.heading, 0.5f);
    engine::Transform* arrow = ghost.transform().Find(GhostSpot::kFrontArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    // The arrow lies on the front's side, towards the player who unpacked.
    const Vector3 out = arrow->position() - ghost.transform().position();
    // The dot product of the arrow's offset with side, on the floor plane. From the right, where
    // side is (1, 0, 0), it is simply out.x, which must exceed 0.2; an arrow at the back would
    // give a negative value.
    EXPECT_GT(out.x * c.side.x + out.z * c.side.z, 0.2f);
    Aim({c.place.x, 0.05f, 18.8f}, c.place);
    ASSERT_TRUE(buttons().PlaceBtn->Press());
    run->Seconds(0.5f);
  }
}

TEST_F(PlacementTest, AGhostIsRedAndCannotBePlacedWhereThePieceWouldBlockTheStore) {
  VornBox& box = DeliveredBox();
  Unpack(box);
  for (const Spot& s : kRefused) {
    SCOPED_TRACE(s.what);
    Aim(s.from, s.at);
    // Separates a refused spot from a lost aim, which would also disable the button but hide the
    // ghost.
    ASSERT_TRUE(Ghost(box).activeSelf());
    EXPECT_TRUE(Refused());
    EXPECT_EQ(BigBoxGhost::Of(box).Renders.front()->materials().front()->color, hub().WrongColor);
    // The disabled button must also ignore the press; otherwise the piece would be set down here
    // and the aim that follows would have no ghost to move.
    EXPECT_FALSE(buttons().PlaceBtn->Press());
    Aim(kFrom, kSpot);
    EXPECT_FALSE(Refused());
  }
  // After all the refusals the same ghost can still be placed, so the failed presses used up
  // nothing.
  ASSERT_TRUE(buttons().PlaceBtn->Press());
  run->Seconds(0.5f);
  // On the floor, wherever on the spot the aim met it.
  EXPECT_NEAR(Placed().front()->transform().position().y, 0, 0.01f);
}

TEST_F(PlacementTest, AMovedUnitIsRefusedInsideAnotherUnitAndInsideTheCounter) {
  PlaceUnit(2);
  const Vector3 second{4.0f, 0, 21.5f};
  VornReference& moved = PlaceUnit(2, second, {4.0f, 0.05f, 18.8f});
  Aim({4.0f, 0.05f, 18.8f}, second + Vector3{0, 1, 0});
  ASSERT_TRUE(buttons().MoveBtn->Press());
  // The first unit stands at kSpot, so an offset of 0.4 puts the ghost's centre well within it.
  const Spot spots[] = {{"deep inside the other unit", kFrom, kSpot + Vector3{0.4f, 0, 0}}, kRefused[0]};
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.what);
    Aim(s.from, s.at);
    EXPECT_TRUE(Refused());
    EXPECT_FALSE(buttons().PlaceBtn->Press());
  }
  // The spot the unit was lifted from. It has to be accepted, which shows that a unit being moved
  // does not count as an obstacle to itself.
  Aim({4.0f, 0.05f, 18.8f}, second);
  EXPECT_FALSE(Refused());
  ASSERT_TRUE(buttons().PlaceBtn->Press());
  run->Step(2);
  EXPECT_TRUE(moved.gameObject().activeSelf());
}

TEST_F(PlacementTest, TheInteractButtonBelongsToWhatIsAimedAtNowNotToTheComputerSeenBefore) {
  VornBox& box = DeliveredBox();
  // Puts the box near the computer, so that one standing place serves both looks. The second that
  // follows lets it come to rest, and its position is read again for the aim.
  box.transform().SetPosition({-7.0f, 0.6f, 6.0f});
  run->Seconds(1);
  const Vector3 user = game::StoreLayout::kComputerUser + Vector3(0, 0.05f, 0);
  Aim(user, game::StoreLayout::kComputer + Vector3(0.2f, 1.0f, 0));
  // Without this the test would prove nothing: the computer must have offered its button before
  // the look moves on to the box.
  ASSERT_TRUE(buttons().BtnInteract->gameObject().activeSelf());
  // Straight from the screen to the box: nothing else passes the aim.
  Aim(user, box.transform().position());
  ASSERT_TRUE(buttons().UnpackItem->gameObject().activeSelf());
  EXPECT_FALSE(buttons().BtnInteract->gameObject().activeSelf());
  // A full key press, down for one frame and up for the next. With the box aimed at, E must not
  // reach the computer seen before, so its panel stays closed.
  run->input->SetKey(engine::Key::E, true);
  run->Step();
  run->input->SetKey(engine::Key::E, false);
  run->Step();
  EXPECT_FALSE(run->refs.hud.PanelComputer->activeSelf());
}

}  // namespace
}  // namespace scenes_test
