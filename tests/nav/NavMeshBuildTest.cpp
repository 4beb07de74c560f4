/*
 * Checks when the mesh is built and what shape it has, mostly by asking SamplePosition and
 * CalculatePath. The system gathers the scene's NavMeshSource boxes and builds on a scene load, on
 * a first query or during a step, and buildCount shows whether a change led to a new build. The
 * mesh is where an agent's centre may stand, so it ends short of walls and floor edges.
 */
#include <gtest/gtest.h>

#include "tests/nav/NavFixture.h"

using namespace engine;

using NavMeshBuildTest = NavFixture;

TEST_F(NavMeshBuildTest, BuildsFromSourcesOnSceneLoadOrFirstUse) {
  EXPECT_FALSE(nav->isBuilt());
  engine.NotifySceneLoaded();
  EXPECT_TRUE(nav->isBuilt());
  EXPECT_EQ(nav->buildCount(), 1);
  Step(3);
  EXPECT_EQ(nav->buildCount(), 1) << "nothing changed, nothing rebuilt";
  nav->RequestRebuild();
  Step();
  EXPECT_EQ(nav->buildCount(), 2);
  EXPECT_GT(nav->lastBuildMilliseconds(), 0.0f);
}

TEST_F(NavMeshBuildTest, SamplePositionFindsFloorButNotWallsOrTheirMargin) {
  struct Case {
    Vector3 point;
    float maxDistance;
    bool hit;
    const char* why;
  };
  // Wall B's face is at x = 3.2 and the margin is about 0.3, so the mesh begins near 3.5: from 3.3
  // a reach of 0.05 misses it, while 3.75 is on it. The short reaches keep a sample from finding
  // floor beside the point it asks about.
  const Case cases[] = {
      {{-8, 0, 0}, 0.5f, true, "open floor"},
      {{-8, 1.0f, 0}, 1.5f, true, "above the floor, within reach"},
      {{-8, 1.0f, 0}, 0.5f, false, "above the floor, out of reach"},
      {{3, 0, 2}, 0.3f, false, "inside wall B"},
      {{3.3f, 0, 2}, 0.05f, false, "closer to wall B than an agent's radius"},
      {{3.75f, 0, 2}, 0.05f, true, "clear of wall B"},
      {{9.9f, 0, 0}, 0.05f, false, "in the margin along the floor's edge"},
      {{40, 0, 0}, 5.0f, false, "far off the floor"},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(nav->SamplePosition(c.point, c.maxDistance, hit), c.hit) << c.why;
    EXPECT_EQ(hit.hit, c.hit) << c.why;
    if (c.hit) {
      EXPECT_NEAR(hit.position.y, 0.0f, 1e-4f) << c.why << ": heights come from the floor itself";
    }
  }
  EXPECT_TRUE(nav->isBuilt()) << "the first query built the mesh";
}

TEST_F(NavMeshBuildTest, PathWindsThroughTheGapsAndReportsUnreachableEnds) {
  NavMeshPath path;
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Two ends and at least one turn at the open end of each wall.
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_LT(Flat(path.corners.front(), {-8, 0, 0}), 1e-3f);
  EXPECT_LT(Flat(path.corners.back(), {8, 0, 0}), 1e-3f);
  EXPECT_GT(path.length(), 18.5f) << "goes up through A's gap and down through B's";
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // No leg crosses a wall where it stands.
    const Vector3 a = path.corners[i - 1], b = path.corners[i];
    // Walks along the leg in hundredths, since two corners in the clear say nothing about the line
    // between them.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
      const Vector3 p = Vector3::Lerp(a, b, t);
      // Wall A fills x = -3.2 to -2.8 but ends at z = 2, so passing the same x through the gap is
      // allowed.
      EXPECT_FALSE(std::fabs(p.x + 3) < 0.2f && p.z < 2) << "through wall A at " << p.z;
      EXPECT_FALSE(std::fabs(p.x - 3) < 0.2f && p.z > -2) << "through wall B at " << p.z;
    }
  }

  // An island nobody can walk to: the path ends at the nearest reachable point.
  Box("Island", {30, -0.05f, 0}, {4, 0.1f, 4}, NavMeshSource::Kind::Walkable);
  // No step has run since the island was added, so the query itself has to bring the mesh up to
  // date; before that there was no floor near this end.
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {29, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_GT(path.corners.back().x, 9.0f);
  EXPECT_FALSE(nav->CalculatePath({-8, 0, 0}, {0, 0, 50}, path)) << "no mesh near the end";
  // The same path object still held a partial result, so a failed query has to overwrite the
  // status.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshBuildTest, RebuildsWhenTheActiveSourcesChange) {
  NavMeshPath before, after;
  ASSERT_TRUE(nav->CalculatePath({0, 0, 4}, {8, 0, 4}, before));
  EXPECT_EQ(nav->buildCount(), 1);

  scene.Find("WallB")->SetActive(false);
  Step();
  EXPECT_EQ(nav->buildCount(), 2);
  ASSERT_TRUE(nav->CalculatePath({0, 0, 4}, {8, 0, 4}, after));
  // Round the wall's end at (3, -2) the way is at least 6.7 + 7.8 = 14.5 units, against 8 straight
  // across.
  EXPECT_GT(before.length(), 12.0f) << "around wall B";
  EXPECT_NEAR(after.length(), 8.0f, 0.05f) << "straight across where wall B stood";

  // The wall is inactive by now, hence the lookup that includes inactive objects.
  scene.FindIncludingInactive("WallB")->SetActive(true);
  Step();
  EXPECT_EQ(nav->buildCount(), 3);
  scene.Destroy(*scene.Find("WallB"));
  Step(2);
  EXPECT_EQ(nav->buildCount(), 4);

  // No walkable source at all: no mesh, every query fails quietly.
  scene.Destroy(*scene.Find("Floor"));
  Step(2);
  // The walls are still there, but obstacles alone give nothing to stand on, so the old mesh has
  // to go.
  EXPECT_FALSE(nav->isBuilt());
  NavMeshHit hit;
  EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 5, hit));
}

TEST_F(NavMeshBuildTest, RotatedAndScaledSourcesBlockWhereTheyStand) {
  // A crate turned 45 degrees and scaled on its parent: its corners block, its old footprint does not.
  GameObject& holder = scene.Create("Holder");
  holder.transform().SetPosition({-7, 0, -4});
  // x and z are scaled alike, so the child's 45 degree turn is not skewed.
  holder.transform().SetLocalScale({2, 1, 2});
  GameObject& crate = scene.Create("Crate", &holder.transform());
  crate.transform().SetLocalEulerAngles({0, 45, 0});
  crate.transform().SetLocalPosition({0, 0.5f, 0});
  crate.AddComponent<NavMeshSource>().kind = NavMeshSource::Kind::Obstacle;  // 1 x 1 x 1, so 2 x 2 on the floor
  NavMeshHit hit;
  // Half the diagonal of a 2 x 2 square is 1.41, so a turned corner covers 1.35 along z. The
  // second point lies 1.70 out, square to a turned face that is only 1 away, but unturned it would
  // fall within the margin.
  EXPECT_FALSE(nav->SamplePosition({-7, 0, -4 + 1.35f}, 0.05f, hit)) << "a corner of the turned crate";
  EXPECT_TRUE(nav->SamplePosition({-7 + 1.2f, 0, -4 + 1.2f}, 0.05f, hit)) << "where it would stand unturned";
}

TEST_F(NavMeshBuildTest, DebugLinesAreOffByDefaultAndDescribeTheMesh) {
  NavMeshAgent& a = Agent("Walker", {-8, 0, 0});
  Step();
  EXPECT_TRUE(nav->debugLines().empty());
  ASSERT_TRUE(a.SetDestination({8, 0, 0}));
  nav->debugDraw = true;
  Obstacle("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Step(2);
  // Indexed by the value of the kind, so a kind numbered 4 or higher would need a larger array.
  int kinds[4] = {};
  for (const NavDebugLine& l : nav->debugLines()) ++kinds[static_cast<int>(l.kind)];
  EXPECT_GT(kinds[static_cast<int>(NavDebugLine::Kind::MeshEdge)], 0);
  EXPECT_GT(kinds[static_cast<int>(NavDebugLine::Kind::MeshBorder)], 0);
  EXPECT_GT(kinds[static_cast<int>(NavDebugLine::Kind::AgentPath)], 0);
  EXPECT_EQ(kinds[static_cast<int>(NavDebugLine::Kind::Obstacle)], 4);
  nav->debugDraw = false;
  // The lines are emptied by the step after the switch is turned off.
  Step();
  EXPECT_TRUE(nav->debugLines().empty());
}

TEST(NavMeshLateServiceTest, AServiceProvidedAfterTheSceneTakesItsObjectsIn) {
  Engine engine{EngineConfig{3, false}};
  GameObject& floor = engine.scene().Create("Floor");
  floor.AddComponent<NavMeshSource>().size = {10, 0.1f, 10};
  floor.transform().SetPosition({0, -0.05f, 0});
  GameObject& walker = engine.scene().Create("Walker");
  auto& agent = walker.AddComponent<NavMeshAgent>();
  // Made only after the source and the agent exist, so providing it has to pick up components that
  // were added without it.
  auto nav = std::make_shared<NavMeshSystem>();
  engine.Provide<NavMeshSystem>(nav);
  engine.Step(NavFixture::kFrame);
  EXPECT_TRUE(nav->isBuilt());
  EXPECT_EQ(nav->agentCount(), 1);
  ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
  // 300 frames are 5 seconds, for a walk of about 4.2 units.
  for (int i = 0; i < 300; ++i) engine.Step(NavFixture::kFrame);
  EXPECT_LT(NavFixture::Flat(walker.transform().position(), {3, 0, 3}), 0.02f);
}
