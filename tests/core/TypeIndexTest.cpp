/*
 * Checks what the scene and its objects return when asked for components by type, including
 * through a base class or an interface that is no component. Walk and WalkEnabled work out the
 * expected lists by trying dynamic_cast on each component, in the order of the scene's objects.
 * Two tests use small scenes with the expected results written out; the last makes 300 seeded
 * random changes and compares with the walks after every 50. The lists are compared in order, so a
 * right set in a wrong order fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// An interface that is no component, implemented as a second base.
struct Speaker {
  virtual ~Speaker() = default;
  virtual int Voice() const = 0;
};
class Probe : public Behaviour {
 public:
  std::string label;
};
class Base : public Behaviour {};
class Quiet : public Base {};
// With Speaker as a second base, the Speaker part usually lies at another address than the
// Component part, so a lookup has to convert the pointer, not just reinterpret it.
class Loud : public Base, public Speaker {
 public:
  int Voice() const override { return 7; }
};
// Not a Behaviour, so it has no enabled state and must stay out of lookups for Behaviour.
class Plain : public Component {};

template <class T>
std::string Labels(const std::vector<T*>& list) {
  std::string out;
  for (const T* p : list) out += (out.empty() ? "" : " ") + p->label;
  return out;
}

// What a walk over every live object finds, component by component.
template <class T>
std::vector<T*> Walk(Scene& scene, bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* o : scene.objects())
    if (includeInactive || o->activeInHierarchy())
      for (const auto& c : o->components())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
template <class T>
std::vector<T*> WalkEnabled(Scene& scene) {
  std::vector<T*> out;
  // T must occur only on behaviours, as Base and Probe do: the cast result is used unchecked and
  // would be null for any other component. Inactive objects are already left out by the walk.
  for (T* t : Walk<T>(scene, false))
    if (dynamic_cast<Behaviour*>(t)->isActiveAndEnabled()) out.push_back(t);
  return out;
}

struct TypeIndexTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  Scene& scene = engine.scene();

  Probe& Make(const std::string& label) {
    auto& p = scene.Create(label).AddComponent<Probe>();
    p.label = label;
    return p;
  }
};

}  // namespace

TEST_F(TypeIndexTest, TheRegistryListsTheEnabledBehavioursOfATypeInCreationOrder) {
  Probe& a = Make("a");
  Probe& b = Make("b");
  Probe& c = Make("c");
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a b c");

  b.SetEnabled(false);
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a c");
  EXPECT_EQ(Labels(scene.FindObjectsOfType<Probe>()), "a b c");  // a disabled behaviour is still found
  b.SetEnabled(true);
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a b c");  // creation order, not the order of enabling

  scene.Instantiate(a.gameObject()).GetComponent<Probe>()->label = "copy";
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a b c copy");

  a.gameObject().SetActive(false);
  // Added while its object is inactive, so it is not listed until the activation below. It is then
  // the newest component but belongs to the oldest object, which puts it before b.
  a.gameObject().AddComponent<Probe>().label = "a2";
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "b c copy");
  a.gameObject().SetActive(true);
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a a2 b c copy");  // a2 sits with its object

  // Destroys just the component, while the next line destroys a whole object; both must leave the
  // list once the step has run.
  scene.Destroy(c);
  scene.Destroy(b.gameObject());
  engine.Step(0.02f);
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a a2 copy");

  // Components on a template are in neither list, even when inactive objects are asked for.
  scene.CreateTemplate("Blueprint").AddComponent<Probe>().label = "blueprint";
  EXPECT_EQ(Labels(scene.EnabledBehaviours<Probe>()), "a a2 copy");
  EXPECT_EQ(Labels(scene.FindObjectsOfType<Probe>(true)), "a a2 copy");
}

TEST_F(TypeIndexTest, LookupsFindDerivedClassesThroughTheirBaseAndAnInterface) {
  GameObject& first = scene.Create("First");
  Quiet& quiet = first.AddComponent<Quiet>();
  GameObject& second = scene.Create("Second");
  Loud& loud = second.AddComponent<Loud>();
  Plain& plain = second.AddComponent<Plain>();
  // Has no Speaker of its own, so the one found from it below must come from its parent.
  GameObject& child = scene.Create("Child", &second.transform());
  GameObject& hidden = scene.Create("Hidden");
  Loud& hiddenLoud = hidden.AddComponent<Loud>();
  hidden.SetActive(false);
  // Created after hidden, so off must come after hiddenLoud in the lists that include inactive
  // objects.
  GameObject& third = scene.Create("Third");
  Quiet& off = third.AddComponent<Quiet>();
  off.SetEnabled(false);

  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learned
    EXPECT_EQ(second.GetComponent<Base>(), &loud);
    Speaker* speaker = second.GetComponent<Speaker>();
    // The static_cast gives the address of the Speaker part, so an unconverted component address
    // would fail here.
    ASSERT_EQ(speaker, static_cast<Speaker*>(&loud));
    EXPECT_EQ(speaker->Voice(), 7);
    EXPECT_EQ(first.GetComponent<Speaker>(), nullptr);
    // Quiet and Loud share Base but are siblings, so a Quiet must not answer for a Loud.
    EXPECT_EQ(first.GetComponent<Loud>(), nullptr);
    EXPECT_EQ(second.GetComponent<Plain>(), &plain);
    EXPECT_EQ(second.GetComponents<Behaviour>(), std::vector<Behaviour*>{&loud});
    EXPECT_EQ(second.GetComponents<Component>().size(), 3u);  // the transform first
    EXPECT_EQ(child.GetComponentInParent<Speaker>(), speaker);
    EXPECT_EQ(second.GetComponentInChildren<Base>(), &loud);

    // off is disabled but its object is active, so it is found here; hiddenLoud is not, as its
    // object is inactive. EnabledBehaviours below leaves out both.
    EXPECT_EQ(scene.FindObjectsOfType<Base>(), (std::vector<Base*>{&quiet, &loud, &off}));
    EXPECT_EQ(scene.FindObjectsOfType<Base>(true), (std::vector<Base*>{&quiet, &loud, &hiddenLoud, &off}));
    EXPECT_EQ(scene.FindObjectsOfType<Speaker>(true),
              (std::vector<Speaker*>{speaker, static_cast<Speaker*>(&hiddenLoud)}));
    EXPECT_EQ(scene.FindObjectOfType<Speaker>(), speaker);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(), &plain);
    EXPECT_EQ(scene.EnabledBehaviours<Base>(), (std::vector<Base*>{&quiet, &loud}));
  }
}

TEST_F(TypeIndexTest, ListsAgreeWithAWalkOverTheSceneAfterAnyMixOfChanges) {
  Random random(77);
  std::vector<GameObject*> pool;
  auto any = [&]() -> GameObject& { return *pool[static_cast<std::size_t>(random.Int(0, int(pool.size()) - 1))]; };
  // Never checks what the object already has, so one object can hold several components of the
  // same type and the lists must give each of them.
  auto addSomething = [&](GameObject& o) {
    switch (random.Int(0, 3)) {
      case 0:
        o.AddComponent<Quiet>();
        break;
      case 1:
        o.AddComponent<Loud>();
        break;
      case 2:
        o.AddComponent<Plain>();
        break;
      case 3:
        o.AddComponent<Probe>();
        break;
    }
  };
  for (int i = 0; i < 6; ++i) addSomething(*pool.emplace_back(&scene.Create("O" + std::to_string(i))));
  scene.FindObjectsOfType<Base>();  // kept from the start; the others are first asked for later

  for (int step = 0; step < 300; ++step) {
    // Refers to the object and not to the pool's slot, so it stays valid when the cases below make
    // the pool grow.
    GameObject& o = any();
    switch (random.Int(0, 6)) {
      case 0:
        addSomething(*pool.emplace_back(&scene.Create("N", random.Int(0, 1) ? &o.transform() : nullptr)));
        break;
      case 1:
        addSomething(o);
        break;
      case 2:
        o.SetActive(!o.activeSelf());
        break;
      case 3:
        // Reaches only the first Base on the object; further ones keep their state, so one object
        // can hold enabled and disabled behaviours together.
        if (Base* b = o.GetComponent<Base>()) b->SetEnabled(!b->enabled());
        break;
      case 4:
        pool.push_back(&scene.Instantiate(o));
        break;
      case 5:
        // A new parent can change whether the whole subtree is active, which must move its
        // components in or out of the lists without changing their order.
        o.transform().SetParent(random.Int(0, 2) == 0 ? nullptr : &any().transform());
        break;
      case 6:
        if (pool.size() > 4) {
          // An object with a Base loses just that component about half the time; otherwise the
          // whole object goes, along with its children.
          if (Component* c = o.GetComponent<Base>(); c && random.Int(0, 1))
            scene.Destroy(*c);
          else
            scene.Destroy(o);
          engine.Step(0.02f);
          std::erase_if(pool, [&](GameObject* p) {
            return std::find(scene.objects().begin(), scene.objects().end(), p) == scene.objects().end();
          });
        }
        break;
    }
    // Lets the checks run at steps 49, 99 and so on up to 299, six in all, so each list has to
    // absorb up to 50 changes between checks.
    if (step % 50 != 49) continue;
    for (bool inactive : {false, true}) {
      ASSERT_EQ(scene.FindObjectsOfType<Base>(inactive), Walk<Base>(scene, inactive)) << step;
      ASSERT_EQ(scene.FindObjectsOfType<Speaker>(inactive), Walk<Speaker>(scene, inactive)) << step;
      ASSERT_EQ(scene.FindObjectsOfType<Component>(inactive), Walk<Component>(scene, inactive)) << step;
    }
    ASSERT_EQ(scene.EnabledBehaviours<Base>(), WalkEnabled<Base>(scene)) << step;
    ASSERT_EQ(scene.EnabledBehaviours<Probe>(), WalkEnabled<Probe>(scene)) << step;
  }
}
