/*
 * Builds figures in a bare engine and checks their bones, props, animation states and looks
 * without drawing anything. Bones are found by name under the figure's root, and poses are judged
 * by the world height or the local rotation of those bones. No test steps the engine: a test picks
 * a state or sets Speed, ticks the animator itself, and then measures. The order matters, since a
 * figure keeps its pose and state from one measurement to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/HumanoidFactory.h"
#include "game/art/HumanoidPose.h"
#include "game/art/HumanoidSkeleton.h"

using namespace engine;
using namespace game;
namespace sk = game::HumanoidSkeleton;

namespace {

struct HumanoidTest : ::testing::Test {
  Engine engine{EngineConfig{5, false}};
  // The factory takes the engine, and members are built in the order they are declared, so it must
  // stay below the engine.
  HumanoidFactory factory{engine};

  // Searches the figure's tree depth first, with a stack of its own, and returns the first object
  // of that name, hidden props included. If there is none, the test is marked as failed and the
  // root is returned, so callers still get a valid reference.
  static Transform& Bone(GameObject& figure, const char* name) {
    std::vector<Transform*> stack{&figure.transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject().name == name) return *t;
      for (Transform* c : t->children()) stack.push_back(c);
    }
    ADD_FAILURE() << "no bone " << name;
    return figure.transform();
  }
  // World y of the lowest foot point: the sole of the lower foot.
  static float Y(GameObject& f, const char* bone) { return Bone(f, bone).position().y; }

  // Poses the figure at a moment of a state, after the state has faded in.
  static void PoseAt(GameObject& figure, const char* state, float normalizedTime, float speed = 0) {
    auto* a = figure.GetComponent<Animator>();
    a->SetFloat("Speed", speed);
    const float fade = 0.3f;
    const auto& layer = a->controller()->layers[0];
    // The state must exist on layer 0: an index below 0, cast to size_t, would point far outside
    // the array.
    const float length = layer.states[static_cast<std::size_t>(layer.StateIndex(state))].length;
    // Starts early by the fade time as a share of the clip, so that the tick below lands on the
    // wanted moment. For a clip of 6 s and a time of 0.5: 0.3 / 6 = 0.05, so it starts at 0.45 and
    // is at 0.5 after 0.3 s. For time 0 the start is negative.
    a->Play(state, 0, normalizedTime - fade / length);
    a->Tick(fade);
  }
};

}  // namespace

TEST_F(HumanoidTest, HasEveryBoneAndHiddenPropsWithMeshes) {
  GameObject& f = factory.BuildCustomer(3);
  for (const char* name : {sk::kHips, sk::kSpine, sk::kHead})
    EXPECT_NE(Bone(f, name).gameObject().GetComponent<MeshRenderer>(), nullptr) << name;
  for (int s = 0; s < 2; ++s)
    for (const char* name :
         {sk::kUpperArm[s], sk::kLowerArm[s], sk::kHand[s], sk::kUpperLeg[s], sk::kLowerLeg[s], sk::kFoot[s]}) {
      MeshRenderer* r = Bone(f, name).gameObject().GetComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr) << name;
      std::string why;
      EXPECT_TRUE(r->mesh->Validate(&why)) << why;
    }
  for (const char* prop : {sk::kPaperBag, sk::kBankcard, sk::kCashHandy, sk::kShoppingBasket}) {
    GameObject& p = Bone(f, prop).gameObject();
    EXPECT_FALSE(p.activeSelf()) << prop;
    EXPECT_NE(p.GetComponent<MeshRenderer>(), nullptr) << prop;
  }
  // The basket's children are its slots and nothing else.
  Transform& basket = Bone(f, sk::kShoppingBasket);
  ASSERT_EQ(basket.childCount(), sk::kBasketSlots);
  EXPECT_EQ(basket.GetChild(0)->gameObject().name, "BasketSlot0");
  // Items are attached to the bag: it must ride in the right hand.
  EXPECT_TRUE(Bone(f, sk::kPaperBag).IsChildOf(Bone(f, sk::kHand[1])));
}

TEST_F(HumanoidTest, StandsOnTheFloorAtAboutOnePointEightFive) {
  GameObject& f = factory.BuildEmployee();
  PoseAt(f, "Idle", 0);
  // Y gives the height of a bone's origin, so the offset of the head's centre and its radius are
  // added to reach the top of the head.
  const float head = Y(f, sk::kHead) + sk::kHeadCenterY + sk::kHeadRadius;
  EXPECT_NEAR(head, HumanoidFactory::kHeight, 0.08f);
  // Feet on the floor: the ankles stand one ankle height above y = 0.
  EXPECT_NEAR(std::min(Y(f, sk::kFoot[0]), Y(f, sk::kFoot[1])), sk::kAnkleHeight, 0.02f);
}

TEST_F(HumanoidTest, ControllerHasTheGamesStatesAndLayers) {
  auto c = factory.Controller();
  ASSERT_EQ(c->layers.size(), 2u);
  EXPECT_EQ(c->layers[0].name, "Base");
  EXPECT_EQ(c->layers[1].name, "Carry");
  // At weight 0 the carry layer leaves the pose alone until code raises it.
  EXPECT_EQ(c->layers[1].defaultWeight, 0.0f);
  ASSERT_GE(c->ParameterIndex("Speed"), 0);
  EXPECT_EQ(c->parameters[static_cast<std::size_t>(c->ParameterIndex("Speed"))].type, AnimatorParameterType::Float);
  for (const char* s : {"Idle", "Walk", "HighPick", "MiddlePick", "LowPick", "HoldCard", "HipWaitNoMirror", "Scan"})
    EXPECT_GE(c->layers[0].StateIndex(s), 0) << s;
  // The picking subtracts 3.7 s from these clips: they must be longer.
  for (const char* s : {"HighPick", "MiddlePick", "LowPick"}) {
    const auto& st = c->layers[0].states[static_cast<std::size_t>(c->layers[0].StateIndex(s))];
    EXPECT_GT(st.length, 3.7f + 0.3f) << s;
    EXPECT_FALSE(st.loop) << s;
  }
  // Every figure shares one controller.
  EXPECT_EQ(factory.BuildCustomer(0).GetComponent<Animator>()->controller(),
            factory.BuildEmployee().GetComponent<Animator>()->controller());
}

TEST_F(HumanoidTest, ReportsThePickClipLengthRightAfterPlay) {
  GameObject& f = factory.BuildCustomer(1);
  auto* a = f.GetComponent<Animator>();
  a->Play("LowPick");
  // No tick lies between Play and this call: the length must be the new clip's at once, not that
  // of the state being left.
  EXPECT_FLOAT_EQ(a->GetCurrentClipLength(0), HumanoidFactory::kLowPickLength);
}

TEST_F(HumanoidTest, HighPickRaisesTheHandAboveTheHeadAndLowPickBelowTheHips) {
  GameObject& f = factory.BuildCustomer(2);
  PoseAt(f, "Idle", 0);
  const float restHand = Y(f, sk::kHand[1]);
  const float restHead = Y(f, sk::kHead);

  PoseAt(f, "HighPick", 0.5f);
  EXPECT_GT(Y(f, sk::kHand[1]), restHead + sk::kHeadCenterY + sk::kHeadRadius) << "hand above the top of the head";

  PoseAt(f, "MiddlePick", 0.5f);
  EXPECT_GT(Y(f, sk::kHand[1]), restHand + 0.3f);
  EXPECT_LT(Y(f, sk::kHand[1]), restHead);

  PoseAt(f, "LowPick", 0.5f);
  EXPECT_LT(Y(f, sk::kHand[1]), Y(f, sk::kHips));
  EXPECT_LT(Y(f, sk::kHips), sk::kRestHipHeight - 0.3f) << "squats";
  // Squatting keeps the feet on the floor rather than floating.
  EXPECT_NEAR(std::min(Y(f, sk::kFoot[0]), Y(f, sk::kFoot[1])), sk::kAnkleHeight, 0.05f);

  // Back to standing once the clip has run out.
  PoseAt(f, "HighPick", 0.999f);
  // At 0.999 the pick clip is still playing, so this checks that the clip itself ends near the
  // rest pose, not that Idle has taken over.
  EXPECT_NEAR(Y(f, sk::kHand[1]), restHand, 0.05f);
}

TEST_F(HumanoidTest, SpeedMovesTheLegs) {
  GameObject& f = factory.BuildCustomer(4);
  auto* a = f.GetComponent<Animator>();
  Transform& thigh = Bone(f, sk::kUpperLeg[0]);
  // Runs 60 ticks of 1/30 s, two seconds, and returns the range of the thigh's forward direction.
  // The rotated vector has length 1, so a leg that swings about 11.5 degrees each way gives 0.2 +
  // 0.2 = 0.4.
  auto swing = [&](float speed) {
    a->SetFloat("Speed", speed);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
      a->Tick(1.0f / 30.0f);
      const float x = (thigh.localRotation() * Vector3::down()).z;  // how far forward the knee is
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return hi - lo;
  };
  const float standing = swing(0);
  const float walking = swing(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
  EXPECT_LT(standing, 0.02f);
  EXPECT_GT(walking, 0.4f);
  // The result is not needed: this call gives the animator two seconds to go from Walk back to
  // Idle.
  swing(0);
  EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(HumanoidTest, CarryLayerHoldsTheBagArmStill) {
  GameObject& f = factory.BuildCustomer(5);
  auto* a = f.GetComponent<Animator>();
  a->SetFloat("Speed", 1);
  Transform& arm = Bone(f, sk::kUpperArm[1]);
  // The range starts afresh in each call, and a sample is taken only after a tick. The second call
  // therefore sees no pose from the free walk, and the arm has to be still from its first tick on.
  auto swing = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 40; ++i) {
      a->Tick(1.0f / 30.0f);
      const float z = (arm.localRotation() * Vector3::down()).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    return hi - lo;
  };
  const float free = swing();
  a->SetLayerWeight(1, 1);
  const float carrying = swing();
  EXPECT_GT(free, 0.3f);
  EXPECT_LT(carrying, 0.05f);
}

TEST_F(HumanoidTest, OneShotStatesReturnToIdle) {
  GameObject& f = factory.BuildEmployee();
  auto* a = f.GetComponent<Animator>();
  for (const char* s : {"Scan", "HighPick", "HipWaitNoMirror"}) {
    a->Play(s);
    // Stops after 400 * 0.02 = 8 s, so a state that never ends shows up as a failed check and not
    // as a hang.
    for (int i = 0; i < 400 && a->GetCurrentStateName(0) == s; ++i) a->Tick(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle") << s;
  }
}

TEST_F(HumanoidTest, LooksDifferAndShareMeshesPerLook) {
  EXPECT_NE(HumanoidLook::Customer(0).Key(), HumanoidLook::Customer(1).Key());
  // Look numbers wrap around, so -1 means the last look.
  EXPECT_EQ(HumanoidLook::Customer(-1).Key(), HumanoidLook::Customer(HumanoidLook::kCustomerLooks - 1).Key());
  for (int i = 0; i < HumanoidLook::kCustomerLooks; ++i)
    for (int j = i + 1; j < HumanoidLook::kCustomerLooks; ++j)
      EXPECT_NE(HumanoidLook::Customer(i).Key(), HumanoidLook::Customer(j).Key()) << i << " " << j;
  EXPECT_TRUE(HumanoidLook::Employee().apron);
  GameObject& a = factory.BuildCustomer(7);
  GameObject& b = factory.BuildCustomer(7);
  // Compares the mesh pointers, not the shapes: two figures of one look must use the same mesh
  // object.
  EXPECT_EQ(Bone(a, sk::kSpine).gameObject().GetComponent<MeshRenderer>()->mesh,
            Bone(b, sk::kSpine).gameObject().GetComponent<MeshRenderer>()->mesh);
}

TEST_F(HumanoidTest, DressTurnsATemplateIntoAFigureThatCopies) {
  GameObject& tpl = engine.scene().CreateTemplate("Customer");
  factory.Dress(tpl, HumanoidLook::Customer(2));
  GameObject& copy = engine.scene().Instantiate(tpl);
  ASSERT_NE(copy.GetComponent<Animator>(), nullptr);
  PoseAt(copy, "HighPick", 0.5f);
  // The hand is searched for under the copy. If the copy's animator still drove the template's
  // bones, this hand would stay down and the template's would go up.
  EXPECT_GT(Y(copy, sk::kHand[1]), 1.8f);
  // The template itself did not move.
  EXPECT_LT(Y(tpl, sk::kHand[1]), 1.2f);
}
