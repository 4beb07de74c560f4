#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Crate : public Behaviour {
 public:
  // What this crate's OnDestroy saw of another one destroyed in the same frame.
  Ref<GameObject> other;
  std::string otherName;
  bool sawOther = false, foundOther = false;
  void OnDestroy() override {
    sawOther = other.get() != nullptr;
    foundOther = !otherName.empty() && scene().FindIncludingInactive(otherName) != nullptr;
    if (report) *report = {sawOther, foundOther};
  }
  std::pair<bool, bool>* report = nullptr;
};

struct MassDestroyTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  Scene& scene = engine.scene();

  // n crates, every other one with a child crate.
  std::vector<GameObject*> Crates(int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
      GameObject& o = scene.Create("Crate" + std::to_string(i));
      o.AddComponent<Crate>();
      if (i % 2) scene.Create("Lid" + std::to_string(i), &o.transform()).AddComponent<Crate>();
      out.push_back(&o);
    }
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const GameObject* o : scene.objects()) out.push_back(o->name);
    return out;
  }
};

}  // namespace

// Destroying many objects in one frame sweeps the scene's lists once; what
// is left must be exactly the objects not destroyed, in creation order, in
// every list, and the next mass destroy must find them all.
TEST_F(MassDestroyTest, DestroyingSomeThenTheRestLeavesEveryListTrue) {
  std::vector<GameObject*> crates = Crates(60);
  scene.FindObjectsOfType<Crate>();  // the list exists before the destroys
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < crates.size(); ++i) {
    GameObject& o = *crates[i];
    if (i % 3 == 0) {
      scene.Destroy(o);
    } else if (i % 3 == 1 && o.transform().childCount() > 0) {
      scene.Destroy(o.transform().GetChild(0)->gameObject());  // the child alone
      kept.push_back(o.name);
    } else {
      kept.push_back(o.name);
      if (o.transform().childCount() > 0) kept.push_back(o.transform().GetChild(0)->gameObject().name);
    }
  }
  engine.Step(0.02f);

  EXPECT_EQ(Names(), kept);
  EXPECT_EQ(scene.FindObjectsOfType<Crate>().size(), kept.size());
  EXPECT_EQ(scene.EnabledBehaviours<Crate>().size(), kept.size());
  EXPECT_EQ(scene.Find("Crate0"), nullptr);
  EXPECT_EQ(scene.Find("Lid1"), nullptr);
  EXPECT_NE(scene.Find("Crate1"), nullptr);
  for (const GameObject* root : scene.rootObjects()) EXPECT_FALSE(root->isDestroyed()) << root->name;

  for (GameObject* root : scene.rootObjects()) scene.Destroy(*root);
  engine.Step(0.02f);
  EXPECT_TRUE(scene.objects().empty());
  EXPECT_TRUE(scene.FindObjectsOfType<Crate>(true).empty());
  EXPECT_TRUE(scene.EnabledBehaviours<Crate>().empty());
}

// The objects a frame destroys are freed together at its end; to the
// OnDestroy of one destroyed later in that frame an earlier one must
// already read as gone, as if it had been freed at once.
TEST_F(MassDestroyTest, AnObjectDestroyedEarlierInTheFrameIsGoneForTheLaterOnes) {
  std::pair<bool, bool> seen{true, true};
  GameObject& first = scene.Create("First");
  first.AddComponent<Crate>();
  GameObject& second = scene.Create("Second");
  Crate& watcher = second.AddComponent<Crate>();
  watcher.other = &first;
  watcher.otherName = "First";
  watcher.report = &seen;
  scene.Destroy(first);
  scene.Destroy(second);
  engine.Step(0.02f);
  EXPECT_FALSE(seen.first) << "a reference to it still reads";
  EXPECT_FALSE(seen.second) << "the scene still finds it";
}

// A behaviour switched off and on again within one frame is listed once.
TEST_F(MassDestroyTest, ABehaviourDisabledAndEnabledAgainIsListedOnce) {
  GameObject& o = scene.Create("Crate");
  o.AddComponent<Crate>();
  scene.EnabledBehaviours<Crate>();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(scene.EnabledBehaviours<Crate>().size(), 1u);
  o.SetActive(false);
  EXPECT_TRUE(scene.EnabledBehaviours<Crate>().empty());
}
