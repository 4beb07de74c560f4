/*
 * Checks how a template is copied into a live scene, how objects are found, dumped and carried
 * across scene loads, and how reparenting treats poses. The fixture builds a lamp template whose
 * component points both into the template and at a live partner outside it. Tests instantiate it
 * and compare the copy with the original. The last two tests build their own engine and do not use
 * the template.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneDump.h"

using namespace engine;

namespace {

struct Lamp : Behaviour {
  float power = 1;
  GameObject* bulb = nullptr;  // inside the template: remapped on copy
  Lamp* partner = nullptr;     // outside the template: kept
  // Left out of Fields because Awake computes it. True on a copy means its bulb was already set,
  // and already parented under the copy, when Awake ran.
  bool awakeSawBulb = false;
  void Awake() override { awakeSawBulb = bulb != nullptr && bulb->transform().IsChildOf(transform()); }
  // The names given here are also the keys that the scene dump test looks for.
  void Fields(FieldVisitor& v) override {
    v.Field("power", power);
    v.Field("bulb", bulb);
    v.Field("partner", partner);
  }
};

// A template lamp with a bulb and a shade, plus a live partner outside it.
struct InstantiateTest : ::testing::Test {
  // The references below are initialised in declaration order, each from those above it, so their
  // order matters.
  Engine engine{EngineConfig{1, false}};
  Scene& scene = engine.scene();
  GameObject& tmpl = scene.CreateTemplate("Lamp");
  GameObject& bulb = scene.Create("Bulb", &tmpl.transform());
  GameObject& shade = scene.Create("Shade", &bulb.transform());
  Lamp& partner = scene.Create("Partner").AddComponent<Lamp>();
  Lamp& lamp = tmpl.AddComponent<Lamp>();

  void SetUp() override {
    // Differs from the default of 1, so a copy that reads 7 must have taken the template's value.
    lamp.power = 7;
    lamp.bulb = &bulb;
    lamp.partner = &partner;
    // Set two levels below the root, to show that copying reaches grandchildren and their layers.
    shade.SetLayer(21);
    bulb.transform().SetLocalPosition({0, 1, 0});
  }
};

}  // namespace

TEST_F(InstantiateTest, TemplatesNeverRunNorShowUp) {
  engine.Step(0.02f);
  EXPECT_EQ(scene.Find("Lamp"), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Lamp>(true).size(), 1u);  // only the partner
}

TEST_F(InstantiateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject& copy = scene.Instantiate(tmpl, {5, 0, 0}, Quaternion::identity());
  Lamp* c = copy.GetComponent<Lamp>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->power, 7);
  ASSERT_NE(c->bulb, nullptr);
  EXPECT_NE(c->bulb, &bulb);
  EXPECT_EQ(c->bulb, &copy.transform().GetChild(0)->gameObject());
  EXPECT_EQ(c->partner, &partner);
  EXPECT_TRUE(c->awakeSawBulb);
  EXPECT_EQ(copy.transform().Find("Bulb/Shade")->gameObject().layer(), 21);
  // The root is placed at (5, 0, 0) and the bulb keeps its local (0, 1, 0), so its world position
  // is (5, 1, 0).
  EXPECT_NEAR(c->bulb->transform().position().x, 5, 1e-5f);
  EXPECT_NEAR(c->bulb->transform().position().y, 1, 1e-5f);
}

TEST_F(InstantiateTest, FindByNameAndTypeInCreationOrder) {
  GameObject& first = scene.Instantiate(tmpl);
  GameObject& second = scene.Instantiate(tmpl);
  second.SetActive(false);
  EXPECT_EQ(scene.Find("Lamp"), &first);
  EXPECT_EQ(scene.FindObjectsOfType<Lamp>().size(), 2u);      // partner + first
  EXPECT_EQ(scene.FindObjectsOfType<Lamp>(true).size(), 3u);  // + the inactive second
  first.SetActive(false);
  // Both copies are inactive now, and the template of the same name is not found either.
  EXPECT_EQ(scene.Find("Lamp"), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive("Lamp"), &first);
  EXPECT_EQ(scene.Find("Lamp/Bulb"), nullptr);
}

TEST_F(InstantiateTest, WeakReferenceReadsNullAfterDestroy) {
  GameObject& copy = scene.Instantiate(tmpl);
  Ref<Lamp> ref(copy.GetComponent<Lamp>());
  scene.Destroy(copy);
  // Destroy takes effect at the end of a frame, so the reference is only checked after a step.
  engine.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(InstantiateTest, SceneDumpListsObjectsAndFields) {
  scene.Instantiate(tmpl, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  const std::string json = DumpSceneJson(scene);
  EXPECT_NE(json.find("\"path\":\"Lamp/Bulb/Shade\""), std::string::npos);
  EXPECT_NE(json.find("\"power\":7"), std::string::npos);
  // A component reference is written as its object's name and its type, not as nested data.
  EXPECT_NE(json.find("\"partner\":\"Partner:Lamp\""), std::string::npos);
  EXPECT_NE(json.find("\"eulerAngles\":[0,90,0]"), std::string::npos);
}

TEST(SceneManager, LoadReplacesTheSceneButKeepsSurvivors) {
  Engine engine{EngineConfig{1, false}};
  engine.scenes().Register(0, "first", [](Engine& e) {
    e.scene().Create("Stays");
    e.scene().Create("Goes");
  });
  engine.scenes().Register(1, "second", [](Engine& e) { e.scene().Create("New"); });
  engine.scenes().LoadNow(engine, 0);
  // Marked before the next load is requested; Goes is left unmarked and shows the difference.
  engine.scene().DontDestroyOnLoad(*engine.scene().Find("Stays"));
  engine.scenes().LoadScene(engine, 1);
  EXPECT_NE(engine.scene().Find("Goes"), nullptr);  // until the frame ends
  engine.Step(0.02f);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
  EXPECT_NE(engine.scene().Find("Stays"), nullptr);
  EXPECT_EQ(engine.scene().Find("Goes"), nullptr);
  EXPECT_NE(engine.scene().Find("New"), nullptr);
  // Only 0 and 1 are registered. An unknown index is reported in the log.
  engine.scenes().LoadScene(engine, 7);
  EXPECT_TRUE(engine.log().Contains("not in the build"));
}

TEST(Transform, ReparentKeepsWorldPose) {
  Engine engine{EngineConfig{1, false}};
  GameObject& a = engine.scene().Create("a");
  GameObject& b = engine.scene().Create("b");
  a.transform().SetPosition({1, 0, 0});
  a.transform().SetEulerAngles({0, 90, 0});
  b.transform().SetPosition({2, 3, 4});
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(b.transform().position().z, 4, 1e-4f);
  // The offset from a to b is (1, 3, 4) in the world. With a turned 90 degrees about Y, its world
  // Z of 4 becomes a local X of -4.
  EXPECT_NEAR(b.transform().localPosition().x, -4, 1e-4f);  // local +X of a points to world -Z
  a.transform().SetParent(&b.transform());                  // a cycle is refused
  EXPECT_EQ(a.transform().parent(), nullptr);
}
