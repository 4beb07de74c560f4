#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct RestingBodyTest : PhysicsFixture {
  BoxCollider& floor = Floor();

  Rigidbody& Crate(const std::string& name, Vector3 position) {
    return Box(name, position, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
  }
};

// A body that joins the world lying on something is asleep from its first
// step, where it was put; anything else is left to the simulation.
TEST_F(RestingBodyTest, ABodyThatJoinsLyingStillSleepsAndAnyOtherMoves) {
  struct Case {
    const char* what;
    float y;  // the crate's centre: 0.5 lies on the floor
    bool asleepAtOnce;
    float restsAt;
  };
  const Case cases[] = {
      {"on the floor", 0.5f, true, 0.5f},
      {"a saved place's rounding above it", 0.505f, true, 0.505f},
      {"in the air", 0.8f, false, 0.5f},
      {"sunk into the floor", 0.4f, false, 0.5f},
  };
  std::vector<Rigidbody*> crates;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    crates.push_back(&Crate(cases[i].what, {3.0f * static_cast<float>(i), cases[i].y, 0}));
  Steps(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(crates[i]->IsSleeping(), cases[i].asleepAtOnce) << cases[i].what;
    if (cases[i].asleepAtOnce) {
      EXPECT_EQ(crates[i]->transform().position().y, cases[i].y) << cases[i].what;
    }
  }
  Steps(200);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NEAR(crates[i]->transform().position().y, cases[i].restsAt, 0.02f) << cases[i].what;
}

// A crate made before the one it lies on still finds it: both sleep.
TEST_F(RestingBodyTest, AStackJoinsAsleepWhicheverCrateWasMadeFirst) {
  Rigidbody& top = Crate("Top", {0, 1.5f, 0});
  Rigidbody& bottom = Crate("Bottom", {0, 0.5f, 0});
  Steps(1);
  EXPECT_TRUE(top.IsSleeping());
  EXPECT_TRUE(bottom.IsSleeping());
  // Pushing the bottom one wakes the one it carries, as in a stack that fell
  // asleep by itself (a push that moves it away within one step would leave
  // the top one hanging there too: Bullet wakes through contacts).
  bottom.AddForce({5, 0, 0}, ForceMode::Impulse);
  Steps(60);
  EXPECT_GT(bottom.transform().position().x, 1.0f);
  EXPECT_LT(top.transform().position().y, 1.0f);  // it fell off
}

TEST_F(RestingBodyTest, ACrateThatJoinedAsleepFallsWhenWhatCarriesItLeaves) {
  BoxCollider& shelf = Box("Shelf", {0, 1, 0}, {2, 0.2f, 2});
  Rigidbody& rb = Crate("Crate", {0, 1.6f, 0});
  Steps(1);
  ASSERT_TRUE(rb.IsSleeping());
  shelf.transform().SetPosition({10, 1, 0});
  Steps(100);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
