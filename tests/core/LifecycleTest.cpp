/*
 * Checks which hooks a behaviour receives, in what order and how often, from creation through
 * frames and deactivation to destruction. Recorder writes each hook as label.hook into the
 * fixture's journal; tests compare the whole journal where order matters and count entries where
 * only the number does. Make fills in the recorder after AddComponent returns, so outside a batch
 * the Awake and OnEnable of an active object run too early to be journalled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Note(const char* hook) {
    // The journal is still null when AddComponent runs the first hooks on an active object.
    if (journal) journal->push_back(label + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, which still reports OnDestroy
  Engine engine{EngineConfig{1, false}};
  Scene& scene = engine.scene();

  Recorder& Make(const std::string& label, Transform* parent = nullptr) {
    GameObject& o = scene.Create(label, parent);
    auto& r = o.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = label;
    return r;
  }
  int CountOf(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
};

}  // namespace

TEST_F(LifecycleTest, FrameOrderIsStartFixedUpdateLate) {
  {
    SceneBatch batch(scene);
    Make("a");
  }
  // Awake sees the whole batch (fields set after AddComponent); label was set in the batch.
  ASSERT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  engine.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
  Make("a");
  engine.Step(0.05f);  // two fixed steps, 0.01 carried over
  EXPECT_EQ(CountOf("a.FixedUpdate"), 2);
  engine.Step(0.01f);  // 0.02 accumulated: one more
  EXPECT_EQ(CountOf("a.FixedUpdate"), 3);
  // A zero dt adds no fixed step but is still a frame, which is why Update reaches 3.
  engine.Step(0.0f);
  EXPECT_EQ(CountOf("a.FixedUpdate"), 3);
  EXPECT_EQ(CountOf("a.Update"), 3);
}

TEST_F(LifecycleTest, DeactivationReachesChildrenButNotInactiveOnes) {
  Recorder& root = Make("root");
  Make("child", &root.transform());
  Recorder& sleeper = Make("sleeper", &root.transform());
  sleeper.gameObject().SetActive(false);
  // Drops the OnDisable that sleeper logged when it was switched off itself, so the counts below
  // show only what root causes.
  journal.clear();

  root.gameObject().SetActive(false);
  EXPECT_EQ(CountOf("child.OnDisable"), 1);
  EXPECT_EQ(CountOf("sleeper.OnDisable"), 0);
  engine.Step(0.02f);
  EXPECT_EQ(CountOf("child.Update"), 0);

  root.gameObject().SetActive(true);
  EXPECT_EQ(CountOf("child.OnEnable"), 1);
  EXPECT_EQ(CountOf("sleeper.OnEnable"), 0);
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject& o = scene.Create("late");
  // Switched off before the component is added, so Awake waits for the activation and by then
  // finds the journal set.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = "late";
  engine.Step(0.02f);
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(CountOf("late.Awake"), 1);
  EXPECT_EQ(CountOf("late.Start"), 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder& a = Make("a");
  Make("b", &a.transform());
  engine.Step(0.02f);
  // Only the parent is named here; b goes with it and still gets its own OnDestroy.
  scene.Destroy(a.gameObject());
  EXPECT_NE(scene.Find("a"), nullptr);  // still there until the frame ends
  engine.Step(0.02f);
  EXPECT_EQ(scene.Find("a"), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive("b"), nullptr);
  EXPECT_EQ(CountOf("a.OnDestroy"), 1);
  EXPECT_EQ(CountOf("b.OnDestroy"), 1);
  EXPECT_EQ(CountOf("a.OnDisable"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
  Recorder& a = Make("a");
  Ref<GameObject> ref(&a.gameObject());
  scene.Destroy(a.gameObject(), 0.1f);
  // Four steps make 0.08 s, short of the delay, and six make 0.12 s, past it, so neither check
  // depends on how five times 0.02 rounds.
  for (int i = 0; i < 4; ++i) engine.Step(0.02f);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) engine.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("bad number"); }
  };
  // Made before the recorder, so its Update throws first and the recorder's Update shows that the
  // same frame went on.
  scene.Create("t").AddComponent<Thrower>();
  Make("after");
  engine.Step(0.02f);
  EXPECT_TRUE(engine.log().Contains("bad number"));
  EXPECT_EQ(CountOf("after.Update"), 1);
}

TEST_F(LifecycleTest, ObjectsCreatedInStartGetTheirOwnStart) {
  struct Spawner : Behaviour {
    std::vector<std::string>* journal = nullptr;
    void Start() override {
      auto& r = scene().Create("spawned").AddComponent<Recorder>();
      r.journal = journal;
      r.label = "spawned";
    }
  };
  scene.Create("s").AddComponent<Spawner>().journal = &journal;
  // One step is enough: the object made inside Start must get its own Start and its first Update
  // in that same frame.
  engine.Step(0.02f);
  EXPECT_EQ(CountOf("spawned.Start"), 1);
  EXPECT_EQ(CountOf("spawned.Update"), 1);
}

namespace {
// Overrides LateUpdate only.
class LateOnly : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  // Has no null check, so the journal must be set before the first frame runs.
  void LateUpdate() override { journal->push_back("late.LateUpdate"); }
};
}  // namespace

// A hook a type leaves to Behaviour is not called for it again; the others,
// and the other behaviours, keep theirs in creation order, also after destroys.
TEST_F(LifecycleTest, AHookATypeDoesNotOverrideIsDroppedAndTheRestKeepTheirOrder) {
  Make("a");
  scene.Create("late").AddComponent<LateOnly>().journal = &journal;
  Make("b");
  for (int frame = 0; frame < 3; ++frame) {
    journal.clear();
    engine.Step(0.02f);
    if (frame == 0) continue;  // the Starts
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                                 "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"}))
        << frame;
  }
  scene.Destroy(*scene.Find("a"));
  // The destroy takes effect at the end of this step, so a still logs its hooks during it;
  // clearing the journal afterwards leaves only the next frame to compare.
  engine.Step(0.02f);
  journal.clear();
  // As the newest object, c comes last within each hook, while its Start still precedes every
  // FixedUpdate of the frame.
  Make("c");
  engine.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update",
                                               "late.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}
