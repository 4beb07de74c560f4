/*
 * Checks how coroutines started on a behaviour advance as the engine is stepped by hand: waits for
 * frames, game time, a predicate or another routine, plus the ways a routine ends. Counter's
 * routines add to steps as they pass their waits, so that one number tells how far they got. The
 * fixture owns an engine with one Counter, and Frames steps it with a fixed dt, so results depend
 * on no real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
  int steps = 0;
  bool flag = false;
  Coroutine Frames() {
    ++steps;
    co_await NextFrame();
    ++steps;
    co_await NextFrame();
    ++steps;
  }
  Coroutine Wait(float t) {
    co_await Seconds(t);
    ++steps;
  }
  Coroutine WaitFlag() {
    co_await Until([this] { return flag; });
    ++steps;
  }
  Coroutine Child() {
    co_await Seconds(0.05f);
    // Adds ten where the parent adds one, so the total tells which of the two has finished.
    steps += 10;
  }
  Coroutine Parent() {
    co_await Child();
    ++steps;
  }
  Coroutine Throws() {
    co_await NextFrame();
    throw std::runtime_error("parse failed");
  }
};

struct CoroutineTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  Counter& c = engine.scene().Create("c").AddComponent<Counter>();
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};

}  // namespace

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  c.StartCoroutine(c.Frames());
  EXPECT_EQ(c.steps, 1);
  Frames(1);
  EXPECT_EQ(c.steps, 2);
  Frames(1);
  EXPECT_EQ(c.steps, 3);
  EXPECT_EQ(c.runningRoutines(), 0);
}

// The routine passes skip behaviours that hold none: one whose routines all
// ended, and one made in a batch that starts its first before it is listed,
// still run what they start.
TEST_F(CoroutineTest, ARoutineStartedAfterTheOthersEndedOrBeforeListingRuns) {
  c.StartCoroutine(c.Frames());
  Frames(4);
  ASSERT_EQ(c.runningRoutines(), 0);
  c.StartCoroutine(c.Frames());
  Frames(2);
  EXPECT_EQ(c.steps, 6);

  Counter* early = nullptr;
  {
    SceneBatch batch(engine.scene());
    early = &engine.scene().Create("early").AddComponent<Counter>();
    early->StartCoroutine(early->Frames());
  }
  Frames(2);
  EXPECT_EQ(early->steps, 3);
}

TEST_F(CoroutineTest, SecondsWaitsGameTime) {
  c.StartCoroutine(c.Wait(0.1f));
  Frames(4);  // 0.08 s
  EXPECT_EQ(c.steps, 0);
  Frames(1);
  EXPECT_EQ(c.steps, 1);
}

TEST_F(CoroutineTest, UntilResumesWhenThePredicateHolds) {
  c.StartCoroutine(c.WaitFlag());
  Frames(3);
  EXPECT_EQ(c.steps, 0);
  c.flag = true;
  Frames(1);
  EXPECT_EQ(c.steps, 1);
}

TEST_F(CoroutineTest, AwaitingARoutineWaitsForItsEnd) {
  c.StartCoroutine(c.Parent());
  Frames(2);
  EXPECT_EQ(c.steps, 0);
  Frames(3);
  // Five frames make 0.10 s, so the child's 0.05 s wait is over; the parent may resume in the same
  // frame or a later one, so 10 and 11 both pass.
  EXPECT_GE(c.steps, 10);
  Frames(2);
  EXPECT_EQ(c.steps, 11);
}

TEST_F(CoroutineTest, EndedByStopDeactivationAndDestroy) {
  const struct {
    const char* how;
    void (*end)(Counter&);
  } cases[] = {
      {"StopAllCoroutines", [](Counter& k) { k.StopAllCoroutines(); }},
      {"SetActive(false)", [](Counter& k) { k.gameObject().SetActive(false); }},
      {"Destroy", [](Counter& k) { k.scene().Destroy(k.gameObject()); }},
  };
  for (const auto& kase : cases) {
    Engine e{EngineConfig{1, false}};
    Counter& k = e.scene().Create("k").AddComponent<Counter>();
    k.StartCoroutine(k.Frames());
    // Destroy frees the counter during the steps below, after which k dangles; ref tells whether k
    // may still be read.
    Ref<Counter> ref(&k);
    kase.end(k);
    for (int i = 0; i < 3; ++i) e.Step(0.02f);
    if (ref) {
      EXPECT_EQ(k.steps, 1) << kase.how;
      EXPECT_EQ(k.runningRoutines(), 0) << kase.how;
    }
  }
}

TEST_F(CoroutineTest, ExceptionEndsOnlyThatRoutine) {
  c.StartCoroutine(c.Throws());
  c.StartCoroutine(c.Frames());
  Frames(3);
  EXPECT_TRUE(engine.log().Contains("parse failed"));
  EXPECT_EQ(c.steps, 3);
}

TEST_F(CoroutineTest, InvokeCallsOnceAfterTheDelay) {
  int calls = 0;
  c.Invoke([&] { ++calls; }, 0.04f);
  Frames(1);
  EXPECT_EQ(calls, 0);
  // Four frames make 0.08 s, twice the delay, so a call that wrongly repeated would show as 2.
  Frames(3);
  EXPECT_EQ(calls, 1);
}
