/*
 * Plays through moving a placed unit: look at it, press Move, aim at the floor, turn the ghost,
 * press Place. The buttons act on the unit last looked at, and the ghost follows the view frame by
 * frame, so each Look steps once before anything is checked.
 */
#include <cmath>

#include "game/core/GameLayers.h"
#include "game/stock/VornReference.h"
#include "tests/player/PlayerWorld.h"

namespace player_test {
namespace {

// Two placed units side by side in front of the player, on a floor.
struct MovingTest : PlayerTest {
  BoxCollider& floor = Box("Floor", {0, -0.1f, 0}, {40, 0.2f, 40});
  // Must stay declared above the two units: members are built in this order, and Unit stores the
  // ghost's address.
  GameObject& ghost = Ghost();
  VornReference& left = Unit("UnitLeft", {-0.8f, 1, 3});
  VornReference& right = Unit("UnitRight", {0.8f, 1, 3});

  MovingTest() { Step(3); }
  GameObject& Ghost() {
    GameObject& t = scene.CreateTemplate("UnitGhost");
    t.SetLayer(GameLayers::kVolumes);
    auto& c = t.AddComponent<BoxCollider>();
    c.size = {1, 2, 0.5f};
    c.isTrigger = true;
    return t;
  }
  VornReference& Unit(const std::string& name, Vector3 at) {
    BoxCollider& c = Box(name, at, {1, 2, 0.5f}, GameLayers::kStoreObject);
    auto& r = c.gameObject().AddComponent<VornReference>();
    r.Interactable = &ghost;
    return r;
  }
  void Look(Vector3 point) {
    LookAt(point);
    Step();
  }
  // Brings a heading into 0 to 360 even after turns below zero: -90 becomes 630, then 270. Adding
  // 720 covers values down to -720.
  float Heading(const VornReference& r) const { return std::fmod(r.RotationTo.y + 720, 360.0f); }
};

TEST_F(MovingTest, TheMoveButtonMovesTheUnitLookedAtNowEvenAfterLookingStraightFromAnother) {
  Look(left.transform().position());
  ASSERT_TRUE(Shown(linker->MoveBtn));
  // Goes from one unit to the other with no empty view between, so the button must be rewired
  // without having been hidden first.
  Look(right.transform().position());
  ASSERT_TRUE(Shown(linker->MoveBtn));
  ASSERT_TRUE(linker->MoveBtn->Press());
  EXPECT_TRUE(flags().IsMovingObject);
  EXPECT_FALSE(Shown(linker->MoveBtn));
  EXPECT_TRUE(Shown(linker->PlaceBtn));
  Look({0.8f, 0, 4});
  // The first frame only makes the ghost; the unit goes from the next one.
  EXPECT_TRUE(right.MovingGhost);
  EXPECT_TRUE(left.gameObject().activeSelf());
  // The second frame hides the original, while the left unit never gets a ghost.
  Step();
  EXPECT_FALSE(right.gameObject().activeSelf());
  EXPECT_FALSE(left.MovingGhost);
}

TEST_F(MovingTest, FourTurnsOneWayBringTheGhostBackToItsStartHeading) {
  Look(right.transform().position());
  ASSERT_TRUE(linker->MoveBtn->Press());
  Look({0.8f, 0, 4});
  const float start = Heading(right);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(linker->RotateRight->Press());
    Step();
    // Each press takes off 90 degrees: from 0 the headings are 270, 180, 90 and 0 again.
    EXPECT_NEAR(Heading(right), std::fmod(start - 90.0f * static_cast<float>(i + 1) + 720, 360.0f), 1e-3f);
  }
  EXPECT_NEAR(Heading(right), start, 1e-3f);
  ASSERT_TRUE(linker->PlaceBtn->Press());
  EXPECT_FALSE(flags().IsMovingObject);
  EXPECT_TRUE(right.gameObject().activeSelf());
  EXPECT_FALSE(right.MovingGhost);
  // Placing brings the unit back at the aimed floor point, z = 4, instead of its old z = 3.
  EXPECT_NEAR(right.transform().position().z, 4, 0.05f);
}

}  // namespace
}  // namespace player_test
