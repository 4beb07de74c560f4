/*
 * Checks how NavMeshObstacle cuts holes into the fixture's three-bay floor, and how agents and
 * path queries take it. Changes reach the mesh when the engine steps, so the tests change the
 * scene, step, and then ask: isCarved for the obstacle's own state, SamplePosition for whether a
 * spot is still walkable, CalculatePath or a walking agent for whether the way is open.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/nav/NavFixture.h"

using namespace engine;

using NavMeshObstacleTest = NavFixture;

namespace {

// Inside the footprint of an upright box at center, half size (hx, hz), turned yaw degrees.
bool InFootprint(Vector3 p, Vector3 center, float hx, float hz, float yawDegrees, float margin) {
  // Turns the offset back by the yaw, so the test becomes one against an unturned box. At 30
  // degrees the offset (1, 1.732) gives lx = 0 and lz = 2: it lies along the box's own z axis.
  // Height is ignored, and margin widens the box on all four sides.
  const float a = yawDegrees * Mathf::Deg2Rad;
  const float dx = p.x - center.x, dz = p.z - center.z;
  const float lx = std::cos(a) * dx - std::sin(a) * dz;
  const float lz = std::sin(a) * dx + std::cos(a) * dz;
  return std::fabs(lx) < hx + margin && std::fabs(lz) < hz + margin;
}

}  // namespace

TEST_F(NavMeshObstacleTest, AgentWalksAroundACarvedObstacleNeverCrossingIt) {
  struct Case {
    const char* name;
    float yaw;
    bool placeWhileWalking;
  };
  const Case cases[] = {
      {"square in the way", 0, false}, {"turned 30 degrees", 30, false}, {"dropped mid-walk", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unturned, the crate covers x -7 to -6 and z -5.5 to -2.5, right across the straight line
    // from start to goal.
    const Vector3 center(-6.5f, 0.5f, -4);
    NavMeshAgent& a = Agent(std::string("Walker ") + c.name, {-9, 0, -4});
    NavMeshObstacle* box = nullptr;
    if (!c.placeWhileWalking) box = &Obstacle("Crate", center, {1, 1, 3}, c.yaw);
    ASSERT_TRUE(a.SetDestination({-4, 0, -4}));
    int frames = 0, inside = 0;
    const bool arrived = RunUntil(
        [&] { return Arrived(a); }, 15.0f,
        [&] {
          // 15 frames are a quarter of a second, in which an agent at speed 3.5 covers less than
          // 0.9 of the 2 units to the crate, so it is still on its way there.
          if (++frames == 15 && c.placeWhileWalking) box = &Obstacle("Crate", center, {1, 1, 3}, c.yaw);
          // Frames count once the hole is cut, as before that the agent has nothing to avoid. 0.5
          // and 1.5 are half the crate's size.
          if (box && box->isCarved() && InFootprint(a.transform().position(), center, 0.5f, 1.5f, c.yaw, 0.25f))
            ++inside;
        });
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isCarved());
    EXPECT_TRUE(arrived);
    EXPECT_EQ(inside, 0) << "frames spent on the crate's footprint";
    EXPECT_LT(Flat(a.transform().position(), {-4, 0, -4}), 0.02f);
    scene.Destroy(box->gameObject());
    scene.Destroy(a.gameObject());
    // The cases share one scene, so the hole must be gone before the next walker starts.
    Step();
  }
}

TEST_F(NavMeshObstacleTest, RemovingTheObstacleReopensTheWay) {
  // A crate filling wall A's gap seals the west bay off.
  struct Case {
    const char* how;
    std::function<void(NavMeshObstacle&)> remove;
  };
  const Case cases[] = {
      {"destroyed", [this](NavMeshObstacle& o) { scene.Destroy(o.gameObject()); }},
      {"deactivated", [](NavMeshObstacle& o) { o.gameObject().SetActive(false); }},
      {"switched off", [](NavMeshObstacle& o) { o.enabled = false; }},
      {"component removed", [this](NavMeshObstacle& o) { scene.Destroy(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The gap runs from z = 2 to 6. The plug spans 1.8 to 6.2, overlapping the wall's end so that
    // no slit stays open.
    NavMeshObstacle& plug = Obstacle("Plug", {-3, 0.5f, 4}, {0.4f, 1, 4.4f});
    NavMeshAgent& a = Agent("Walker", {-8, 0, 0});
    ASSERT_TRUE(a.SetDestination({0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 10.0f));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(a.transform().position().x, -3.0f) << "still in the west bay";
    NavMeshPath path;
    // Asks the mesh directly as well, so a wrong status can be told apart from an agent that
    // merely stopped.
    ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {0, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    c.remove(plug);
    Step(2);
    ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {0, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The agent, still asked for the same place, now gets there.
    ASSERT_TRUE(RunUntil(
        [&] {
          a.SetDestination({0, 0, 0});
          // Arrived alone is not enough: it also holds for the agent standing at the end of its
          // partial path, so the status must say complete too.
          return Arrived(a) && a.pathStatus() == NavMeshPathStatus::PathComplete;
        },
        15.0f));
    EXPECT_LT(Flat(a.transform().position(), {0, 0, 0}), 0.02f);
    EXPECT_EQ(nav->carvedObstacles(), 0);
    scene.Destroy(a.gameObject());
    // Just the first case has destroyed the object itself. The others leave it in the scene, once
    // inactive, so the search has to include inactive objects.
    if (GameObject* p = scene.FindIncludingInactive("Plug")) scene.Destroy(*p);
    Step();
  }
}

TEST_F(NavMeshObstacleTest, AMovedObstacleCutsAgainOnceItStandsStill) {
  NavMeshObstacle& crate = Obstacle("Crate", {-7, 0.5f, -4}, {1, 1, 1});
  Step();
  ASSERT_TRUE(crate.isCarved());
  NavMeshHit hit;
  // The small search radius matters: a wide one could find floor beyond the edge of the hole and
  // report a hit.
  EXPECT_FALSE(nav->SamplePosition({-7, 0, -4}, 0.1f, hit));

  // Carried across the bay: the hole lifts while it moves.
  for (int i = 1; i <= 20; ++i) {
    // 20 steps of 0.15 carry the crate 3 units, from x = -7 to -4, where it is looked for below.
    crate.transform().SetPosition({-7.0f + 0.15f * static_cast<float>(i), 0.5f, -4});
    Step();
    EXPECT_FALSE(crate.isCarved()) << i;
  }
  EXPECT_TRUE(nav->SamplePosition({-7, 0, -4}, 0.1f, hit)) << "the old place is open again";
  // 20 frames are a third of a second, and with the next 15 it is about 0.58, so the waiting time
  // must end between the two.
  Step(20);
  EXPECT_FALSE(crate.isCarved()) << "not still for long enough yet";
  Step(15);
  EXPECT_TRUE(crate.isCarved());
  EXPECT_FALSE(nav->SamplePosition({-4, 0, -4}, 0.1f, hit));

  // Nudged by less than the threshold: nothing is rebuilt.
  crate.transform().SetPosition({-3.95f, 0.5f, -4});
  Step();
  // A shift of 0.05 does not restart the wait. If it did, the hole would lift here as it did
  // during the carrying.
  EXPECT_TRUE(crate.isCarved());
  EXPECT_FALSE(nav->SamplePosition({-4, 0, -4}, 0.1f, hit));

  // Without carveOnlyStationary it follows at once.
  crate.carveOnlyStationary = false;
  crate.transform().SetPosition({-7, 0.5f, 4});
  Step();
  EXPECT_TRUE(crate.isCarved());
  EXPECT_FALSE(nav->SamplePosition({-7, 0, 4}, 0.1f, hit));
  // The same step that cuts the new hole also closes the old one.
  EXPECT_TRUE(nav->SamplePosition({-4, 0, -4}, 0.1f, hit));
}

TEST_F(NavMeshObstacleTest, ObstaclesAboveHeadHeightOrOffTheMeshCutNothing) {
  NavMeshHit hit;
  // The underside is at 2.5 - 0.1 = 2.4, while that of LowShelf is at 1.1. The height an agent
  // needs lies between.
  NavMeshObstacle& shelf = Obstacle("HighShelf", {-7, 2.5f, -4}, {1, 0.2f, 1});
  NavMeshObstacle& low = Obstacle("LowShelf", {-7, 1.2f, 4}, {1, 0.2f, 1});
  NavMeshObstacle& away = Obstacle("Away", {60, 0.5f, 60}, {1, 1, 1});
  Step();
  EXPECT_TRUE(nav->SamplePosition({-7, 0, -4}, 0.1f, hit)) << "a person fits below it";
  EXPECT_FALSE(nav->SamplePosition({-7, 0, 4}, 0.1f, hit)) << "a person does not fit below it";
  // isCarved says that the obstacle has been dealt with, not that floor was lost: it holds for the
  // high shelf and for the crate far off the mesh too.
  EXPECT_TRUE(shelf.isCarved() && low.isCarved() && away.isCarved());
}

TEST_F(NavMeshObstacleTest, ManyObstaclesAtOnceAreAllCut) {
  // More than the tile cache takes in one go, like a saved store being restored.
  std::vector<NavMeshObstacle*> crates;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 8; ++j)
      crates.push_back(&Obstacle("Crate",
                                 {-9.0f + 1.5f * static_cast<float>(i), 0.25f, -5 + 1.4f * static_cast<float>(j)},
                                 {0.3f, 0.5f, 0.3f}));
  // All 96 crates must be cut within this one step.
  Step();
  NavMeshHit hit;
  int cut = 0;
  for (NavMeshObstacle* c : crates) {
    EXPECT_TRUE(c->isCarved());
    // The crate's centre is half its height above the floor, so 0.25 is taken off to probe the
    // floor under it.
    if (!nav->SamplePosition(c->transform().position() - Vector3(0, 0.25f, 0), 0.05f, hit)) ++cut;
  }
  EXPECT_EQ(cut, static_cast<int>(crates.size()));
  EXPECT_EQ(nav->carvedObstacles(), static_cast<int>(crates.size()));
}

struct FewObstaclesTest : NavFixture {
  // Static because it runs before the base class exists: the limit must be in the settings when
  // NavFixture builds the NavMeshSystem.
  static NavMeshSettings Few() {
    NavMeshSettings s;
    s.maxObstacles = 4;
    return s;
  }
  FewObstaclesTest() : NavFixture(Few()) {}
};

TEST_F(FewObstaclesTest, MoreObstaclesThanAllowedAreSaidOnce) {
  // The message is expected here, so it is kept out of the test output. Count still finds it in
  // the log.
  engine.log().SetEcho(false);
  for (int i = 0; i < 40; ++i) Obstacle("Crate", {-9.0f + 0.45f * static_cast<float>(i), 0.25f, 0}, {0.3f, 0.5f, 0.3f});
  Step(3);
  EXPECT_EQ(nav->carvedObstacles(), 4);
  // 36 crates stay uncut through three steps, yet the message comes once, not per crate or per
  // frame.
  EXPECT_EQ(engine.log().Count("more obstacles than NavMeshSettings::maxObstacles"), 1);
}

TEST_F(NavMeshObstacleTest, ATurnedObstacleCutsItsTurnedFootprint) {
  // A 1 x 3 crate turned 30 degrees: its long side points along (sin 30, cos 30).
  const Vector3 center(-6.5f, 0.5f, 0);
  Obstacle("Crate", center, {1, 1, 3}, 30);
  NavMeshHit hit;
  // This is 1.3 * (sin 30, cos 30), within the half length of 1.5. The mirrored point lies 1.126
  // off the long axis, well past the half width of 0.5, so a yaw applied with the wrong sign would
  // swap the two results. The -0.5 brings both down to the floor.
  const Vector3 alongLongSide(0.65f, -0.5f, 1.126f);
  const Vector3 mirrored(-0.65f, -0.5f, 1.126f);
  EXPECT_FALSE(nav->SamplePosition(center + alongLongSide, 0.05f, hit)) << "on the crate";
  EXPECT_TRUE(nav->SamplePosition(center + mirrored, 0.05f, hit)) << "where it would be turned the other way";
}
