/*
 * Drives agents across the fixture's three bays and checks how they walk, stop, switch off, warp
 * and pass one another. SetDestination only gives the order; the walking happens in the engine
 * steps that follow, so a test sets a goal, steps through Step or RunUntil, and then reads
 * position, velocity and path state. Arrived asks for no pending search, no path and almost no
 * speed, which also holds for an agent that was never sent anywhere, so a wait on it needs a
 * destination first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/nav/NavFixture.h"

using namespace engine;

using NavMeshAgentTest = NavFixture;

TEST_F(NavMeshAgentTest, WalksToItsDestinationArrivesAndStops) {
  NavMeshAgent& a = Agent("Walker", {-8, 0, 0});
  const Vector3 goal(8, 0, 0);
  ASSERT_TRUE(a.SetDestination(goal));
  EXPECT_TRUE(a.pathPending());
  EXPECT_NEAR(a.remainingDistance(), 16.0f, 0.1f) << "straight line while the path is searched";

  float walked = 0, maxSpeed = 0, worstHeading = 0;
  Vector3 last = a.transform().position();
  // The second callback runs after each step and before the Arrived check, so the frame of arrival
  // is measured too.
  const bool arrived = RunUntil([&] { return Arrived(a); }, 30.0f,
                                [&] {
                                  const Vector3 p = a.transform().position();
                                  walked += Flat(p, last);
                                  last = p;
                                  const Vector3 v = a.velocity();
                                  maxSpeed = std::max(maxSpeed, v.magnitude());
                                  // Near standstill the velocity gives no useful direction, so the
                                  // heading is judged only at a proper walking speed.
                                  if (v.magnitude() > 2.0f)
                                    worstHeading = std::max(worstHeading, Vector3::Angle(a.transform().forward(), v));
                                });
  ASSERT_TRUE(arrived);
  const Vector3 at = a.transform().position();
  EXPECT_LT(Flat(at, goal), 0.02f);
  EXPECT_NEAR(at.y, 0.0f, 1e-4f) << "stands on the floor, not a cell above it";
  EXPECT_LT(a.remainingDistance(), 0.02f);
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
  // Brushing the wall ends at (-3, 2) and (3, -2) would take about 5.4 + 7.2 + 5.4 = 18.0 units;
  // the margin kept from the walls makes the real way longer.
  EXPECT_GT(walked, 18.5f) << "went round both walls";
  EXPECT_LE(maxSpeed, 3.5f + 0.01f);
  EXPECT_GT(maxSpeed, 3.0f);
  EXPECT_LT(worstHeading, 45.0f) << "faces where it walks";

  // Standing: asked again for the same place it stays put.
  Step(30);
  EXPECT_TRUE(a.SetDestination(goal));
  Step(30);
  EXPECT_LT(Vector3::Distance(a.transform().position(), at), 1e-4f);
  EXPECT_EQ(a.velocity().magnitude(), 0.0f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceAndSpeedAreHonoured) {
  NavMeshAgent& a = Agent("Slow", {-8, 0, -4}, 1.0f);
  a.stoppingDistance = 1.0f;
  ASSERT_TRUE(a.SetDestination({-4.5f, 0, -4}));
  float maxSpeed = 0;
  ASSERT_TRUE(
      RunUntil([&] { return Arrived(a); }, 10.0f, [&] { maxSpeed = std::max(maxSpeed, a.velocity().magnitude()); }));
  // The goal is 3.5 units away, so the agent walks about 2.5 and rests 1 short of it.
  EXPECT_NEAR(Flat(a.transform().position(), {-4.5f, 0, -4}), 1.0f, 0.03f);
  EXPECT_LE(maxSpeed, 1.0f + 1e-3f);
}

TEST_F(NavMeshAgentTest, SwitchedOffItLetsGoAndSwitchedOnItWalksOnFromWhereItStands) {
  NavMeshAgent& a = Agent("Walker", {-8, 0, -4});
  const Vector3 goal(-5, 0, 4);
  ASSERT_TRUE(a.SetDestination(goal));
  Step(30);
  ASSERT_GT(a.velocity().magnitude(), 1.0f);

  a.enabled = false;
  // One step is enough to lose all speed, unlike isStopped, which brakes over several frames.
  Step();
  EXPECT_EQ(a.velocity().magnitude(), 0.0f);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.SetDestination(goal)) << "an agent that is off takes no orders";
  // The game moves and turns the object by hand; nothing pulls it back.
  const Vector3 moved(-9, 0, 5);
  const Quaternion turned = Quaternion::Euler(0, 200, 0);
  // The object is placed and turned anew before each step, so an agent still driving the transform
  // would show up in that same frame.
  for (int i = 0; i < 30; ++i) {
    a.transform().SetPosition(moved + Vector3(0, 0, -0.01f * static_cast<float>(i)));
    a.transform().SetRotation(turned);
    Step();
    EXPECT_LT(Vector3::Distance(a.transform().position(), moved + Vector3(0, 0, -0.01f * static_cast<float>(i))),
              1e-5f);
    EXPECT_EQ(a.transform().rotation(), turned);
  }

  // No new order follows: the goal given before the switch-off is still kept, and the refused
  // SetDestination has not cleared it.
  a.enabled = true;
  const Vector3 from = a.transform().position();
  Step();
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_LT(Flat(a.transform().position(), from), 0.1f) << "starts where it was put";
  ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 10.0f));
  EXPECT_LT(Flat(a.transform().position(), goal), 0.02f);
}

TEST_F(NavMeshAgentTest, StoppedItBrakesAndHoldsThenWalksOn) {
  NavMeshAgent& a = Agent("Walker", {-8, 0, -4});
  ASSERT_TRUE(a.SetDestination({-8, 0, 4}));
  Step(40);
  a.isStopped = true;
  Step(60);
  EXPECT_LT(a.velocity().magnitude(), 1e-3f);
  const Vector3 held = a.transform().position();
  Step(30);
  EXPECT_LT(Vector3::Distance(a.transform().position(), held), 1e-3f);
  EXPECT_GT(a.remainingDistance(), 1.0f) << "keeps its path";
  // The path was kept, so letting go of the brake is enough and no new destination is set.
  a.isStopped = false;
  ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 10.0f));
  EXPECT_LT(Flat(a.transform().position(), {-8, 0, 4}), 0.02f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationWalksToTheNearestPointAndStops) {
  Box("Island", {30, -0.05f, 0}, {4, 0.1f, 4}, NavMeshSource::Kind::Walkable);
  NavMeshAgent& a = Agent("Walker", {6, 0, 0});
  EXPECT_FALSE(a.SetDestination({0, 0, 60})) << "no mesh near the destination at all";
  EXPECT_FALSE(a.hasPath());
  // The island covers x = 28 to 32, so the goal lies on mesh and the order is accepted. That no
  // way leads there shows only later, in pathStatus.
  ASSERT_TRUE(a.SetDestination({29, 0, 0})) << "on the mesh, but cut off";
  ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 10.0f));
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
  const Vector3 at = a.transform().position();
  // The floor ends at x = 10 and the mesh stops about 0.3 before it, which puts the last reachable
  // point near 9.7.
  EXPECT_NEAR(at.x, 10.0f - 0.3f, 0.15f) << "at the floor's edge nearest to the island";
  Step(30);
  EXPECT_LT(Vector3::Distance(a.transform().position(), at), 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpAndHandMovesPlaceTheAgentOnTheMesh) {
  NavMeshAgent& a = Agent("Walker", {-8, 0.4f, 0});
  Step();
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(a.transform().position().y, 0.0f, 1e-4f) << "snapped down onto the floor";

  EXPECT_TRUE(a.Warp({-6, 0, 3}));
  EXPECT_LT(Vector3::Distance(a.transform().position(), {-6, 0, 3}), 1e-4f);
  // A refused warp has to leave the agent where the last good one put it.
  EXPECT_FALSE(a.Warp({0, 0, 80}));
  EXPECT_LT(Vector3::Distance(a.transform().position(), {-6, 0, 3}), 1e-4f);

  // Moved by hand while on: walks from the new place.
  ASSERT_TRUE(a.SetDestination({-8, 0, -4}));
  Step(10);
  // Written straight to the transform in the middle of a walk. The agent has to take this as its
  // new place and still head for the goal it already had.
  a.transform().SetPosition({-9, 0, 4});
  Step();
  EXPECT_LT(Flat(a.transform().position(), {-9, 0, 4}), 0.1f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(a); }, 10.0f));
  EXPECT_LT(Flat(a.transform().position(), {-8, 0, -4}), 0.02f);
}

TEST_F(NavMeshAgentTest, WithoutTheServiceAnAgentDoesNothing) {
  // A second engine is needed because the fixture's own already has a NavMeshSystem.
  Engine bare{EngineConfig{1, false}};
  GameObject& o = bare.scene().Create("Lonely");
  auto& a = o.AddComponent<NavMeshAgent>();
  EXPECT_FALSE(a.SetDestination({1, 0, 1}));
  EXPECT_FALSE(a.Warp({1, 0, 1}));
  bare.Step(kFrame);
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(o.transform().position(), Vector3());
}

TEST_F(NavMeshAgentTest, ACopiedAgentStartsFreshAndWalksOnItsOwn) {
  NavMeshAgent& a = Agent("Walker", {-8, 0, -4});
  ASSERT_TRUE(a.SetDestination({-8, 0, 4}));
  Step(5);
  // The original is in the middle of its walk, so a path or a search carried over into the copy
  // would show in the checks below.
  GameObject& copy = scene.Instantiate(a.gameObject(), Vector3(-6, 0, -4), Quaternion::identity());
  auto* b = copy.GetComponent<NavMeshAgent>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->hasPath());
  EXPECT_FALSE(b->pathPending());
  Step(30);
  EXPECT_LT(Flat(copy.transform().position(), {-6, 0, -4}), 1e-3f) << "no destination of its own";
  ASSERT_TRUE(b->SetDestination({-6, 0, 4}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(a) && Arrived(*b); }, 10.0f));
  EXPECT_LT(Flat(copy.transform().position(), {-6, 0, 4}), 0.02f);
}

// Starts the system with room for two agents, so that five force it to grow. Tiny is static
// because it runs as an argument to the base constructor, before the object is ready.
struct SmallCrowdTest : NavFixture {
  static NavMeshSettings Tiny() {
    NavMeshSettings s;
    s.initialAgentCapacity = 2;
    return s;
  }
  SmallCrowdTest() : NavFixture(Tiny()) {}
};

TEST_F(SmallCrowdTest, TheCrowdGrowsAndAgentsPassEachOther) {
  // Five walkers cross the west bay in both directions at once.
  std::vector<NavMeshAgent*> walkers;
  for (int i = 0; i < 5; ++i) {
    const float z = -4.0f + 2.0f * static_cast<float>(i);
    NavMeshAgent& w = Agent("W" + std::to_string(i), {i % 2 ? -9.0f : -4.0f, 0, z});
    walkers.push_back(&w);
  }
  Step();
  EXPECT_EQ(nav->agentCount(), 5);
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    const Vector3 p = walkers[i]->transform().position();
    // Sends a walker to the other side and to the mirrored z: W0 goes from (-4, -4) to (-9, 4) and
    // W1 from (-9, -2) to (-4, 2), so their ways cross.
    ASSERT_TRUE(walkers[i]->SetDestination({i % 2 ? -4.0f : -9.0f, 0, -p.z}));
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        for (NavMeshAgent* w : walkers)
          if (!Arrived(*w)) return false;
        return true;
      },
      20.0f));
  for (std::size_t i = 0; i < walkers.size(); ++i)
    EXPECT_LT(Flat(walkers[i]->transform().position(), walkers[i]->destination()), 0.02f) << i;
}
