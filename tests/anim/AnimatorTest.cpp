/*
 * Checks the animator's parameters, states, layers and poses on one small customer-like
 * controller. Some tests advance an Animator directly with Tick; others go through engine.Step,
 * where the AnimationSystem decides which animators move and which get a pose. The controller's
 * pose function logs each call and writes parameter values into a "Hand" child, so a test can tell
 * from the log and the transform who was posed and with what.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

// A customer-like controller: locomotion blended by "Speed" on the base layer,
// a carry layer, and the one-shot pick states that return to locomotion.
std::shared_ptr<AnimatorController> MakeCustomer(std::vector<std::string>* posed = nullptr) {
  // The clip lengths and defaults below are the numbers the tests calculate with, so a change here
  // has to be carried over to them.
  auto c = std::make_shared<AnimatorController>();
  c->name = "Customer";
  c->AddParameter("Speed", AnimatorParameterType::Float)
      .AddParameter("Count", AnimatorParameterType::Int, 2)
      .AddParameter("Sitting", AnimatorParameterType::Bool)
      .AddParameter("Wave", AnimatorParameterType::Trigger);
  AnimatorLayer& base = c->AddLayer("Base", 1);
  // The first state added is the one an animator starts in. Wave leads out of it, and each
  // one-shot state leads back to it when its clip ends.
  base.AddState("Locomotion", 1.0f).When("Wave", AnimatorConditionMode::If, 0, "Waving");
  base.AddState("HighPick", 4.8f, false).Then("Locomotion");
  base.AddState("MiddlePick", 4.2f, false).Then("Locomotion");
  base.AddState("LowPick", 5.1f, false).Then("Locomotion");
  base.AddState("Waving", 2.0f, false).Then("Locomotion");
  // Weight 0 at the start; the layer tests raise it.
  AnimatorLayer& carry = c->AddLayer("Carry", 0);
  carry.AddState("HoldBag", 1.0f);
  if (posed)
    c->pose = [posed](const AnimatorPose& p, Transform& root) {
      // One entry per pose written, as object name and base-layer state, for example
      // "Walker:Locomotion".
      posed->push_back(root.gameObject().name + ":" + (p.layers[0].state ? p.layers[0].state->name : ""));
      // The hand's y shows Speed and its z the carry layer's weight, so a position alone proves
      // which values the pose was given.
      if (Transform* hand = p.Bone("Hand")) hand->SetLocalPosition({0, p.GetFloat("Speed"), p.layers[1].weight});
    };
  return c;
}

// All animators from MakeAnimator log into the same posed list, so its size is the total of poses
// written in a test.
struct AnimatorTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  std::shared_ptr<AnimationSystem> system = std::make_shared<AnimationSystem>();
  std::vector<std::string> posed;
  // The test keeps its own pointer to the system to call it directly, besides the engine running
  // it in Step.
  AnimatorTest() { engine.Provide<AnimationSystem>(system); }

  Animator& MakeAnimator(const std::string& name = "Customer") {
    GameObject& o = engine.scene().Create(name);
    // The bone that the pose function looks up by name.
    engine.scene().Create("Hand", &o.transform());
    return o.AddComponent<Animator>(MakeCustomer(&posed));
  }
};

}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndTypes) {
  Animator& a = MakeAnimator();
  EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(a.GetInteger("Count"), 2);  // the declared default
  a.SetFloat("Speed", 1.75f);
  a.SetInteger("Count", 5);
  a.SetBool("Sitting", true);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.75f);
  EXPECT_EQ(a.GetInteger("Count"), 5);
  EXPECT_TRUE(a.GetBool("Sitting"));
  a.SetBool("Sitting", false);
  EXPECT_FALSE(a.GetBool("Sitting"));

  // Unknown names and wrong types change nothing and are logged once each.
  a.SetFloat("Missing", 3);
  // The same bad call twice, so that the count of 1 below shows the message is not repeated.
  a.SetFloat("Missing", 3);
  a.SetInteger("Speed", 9);
  // Reading an unknown parameter gives 0 and, as the next count shows, adds no message of its own.
  EXPECT_EQ(a.GetFloat("Missing"), 0.0f);
  // The integer write of 9 was refused, so the earlier float is still there.
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.75f);
  EXPECT_EQ(engine.log().Count("parameter 'Missing' does not exist"), 1);
  EXPECT_EQ(engine.log().Count("parameter 'Speed' is a float, not a int"), 1);
  EXPECT_TRUE(a.HasParameter("Wave"));
  EXPECT_FALSE(a.HasParameter("Missing"));
}

TEST_F(AnimatorTest, PlayReportsTheNewStateAndItsClipLengthAtOnce) {
  Animator& a = MakeAnimator();
  EXPECT_EQ(a.GetCurrentStateName(0), "Locomotion");
  struct Case {
    const char* state;
    float length;
  };
  // No Tick between Play and the checks: the new state and its length must be readable straight
  // away, even when one pick interrupts another.
  for (Case c : {Case{"HighPick", 4.8f}, Case{"MiddlePick", 4.2f}, Case{"LowPick", 5.1f}}) {
    a.Play(c.state);
    EXPECT_EQ(a.GetCurrentStateName(0), c.state);
    EXPECT_FLOAT_EQ(a.GetCurrentClipLength(0), c.length) << c.state;
    const auto info = a.GetCurrentAnimatorClipInfo(0);
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_FLOAT_EQ(info[0].clipLength, c.length);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(c.state));
  }
  // A state of the second layer is found there when no layer is named.
  a.Play("HoldBag");
  EXPECT_EQ(a.GetCurrentStateName(1), "HoldBag");
  // The last state played by the loop: playing on the carry layer leaves the base layer alone.
  EXPECT_EQ(a.GetCurrentStateName(0), "LowPick");
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsLoggedAndChangesNothing) {
  Animator& a = MakeAnimator("Shopper");
  // A valid state other than the starting one, so that a failed Play falling back to the start
  // would be noticed.
  a.Play("MiddlePick");
  a.Play("Dance");
  a.Play("HoldBag", 0);  // exists, but on the other layer
  a.Play("MiddlePick", 7);
  EXPECT_EQ(a.GetCurrentStateName(0), "MiddlePick");
  EXPECT_TRUE(engine.log().Contains("Animator on Shopper: state 'Dance' not found"));
  EXPECT_TRUE(engine.log().Contains("state 'HoldBag' not found"));
  EXPECT_TRUE(engine.log().Contains("layer 7 does not exist"));
}

TEST_F(AnimatorTest, PlayRestartsAndStartsAtTheNormalizedTime) {
  Animator& a = MakeAnimator();
  // Normalized time is a share of the clip: 0.5 of 4.8 s is 2.4 s in.
  a.Play("HighPick", 0, 0.5f);
  EXPECT_FLOAT_EQ(a.GetNormalizedTime(0), 0.5f);
  a.Tick(0.48f);  // a tenth of 4.8 s
  EXPECT_NEAR(a.GetNormalizedTime(0), 0.6f, 1e-5f);
  a.Play("HighPick");  // the same state again starts over
  EXPECT_FLOAT_EQ(a.GetNormalizedTime(0), 0.0f);
}

TEST_F(AnimatorTest, OneShotStatesReturnWhenTheyEndAndTriggersAreConsumed) {
  Animator& a = MakeAnimator();
  a.Play("MiddlePick");
  // The clip lasts 4.2 s: at 4.0 s it still runs, and 0.3 s more passes its end.
  a.Tick(4.0f);
  EXPECT_EQ(a.GetCurrentStateName(0), "MiddlePick");
  a.Tick(0.3f);
  EXPECT_EQ(a.GetCurrentStateName(0), "Locomotion");

  a.SetTrigger("Wave");
  // A trigger reads as true from the moment it is set until a transition uses it up; the
  // transition itself waits for the next Tick.
  EXPECT_TRUE(a.GetBool("Wave"));
  a.Tick(0.02f);
  EXPECT_EQ(a.GetCurrentStateName(0), "Waving");
  EXPECT_FALSE(a.GetBool("Wave"));  // consumed by the transition
  a.speed = 2;                      // the animator's own speed scales time
  // At speed 2 this one second counts as two, the full length of Waving; at speed 1 the wave would
  // be only about half done.
  a.Tick(1.0f);
  EXPECT_EQ(a.GetCurrentStateName(0), "Locomotion");
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndBadLayersLogged) {
  Animator& a = MakeAnimator();
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.GetLayerWeight(1), 0.0f);  // the carry layer starts off
  a.SetLayerWeight(1, 1);
  EXPECT_EQ(a.GetLayerWeight(1), 1.0f);
  // Weights are held between 0 and 1, so 3 becomes 1 and the -1 below becomes 0.
  a.SetLayerWeight(1, 3);
  EXPECT_EQ(a.GetLayerWeight(1), 1.0f);
  a.SetLayerWeight(1, -1);
  EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
  EXPECT_EQ(a.GetLayerIndex("Carry"), 1);
  EXPECT_EQ(a.GetLayerName(0), "Base");
  // Two layers mean indices 0 and 1; reading index 2 gives 0 and logs a message.
  EXPECT_EQ(a.GetLayerWeight(2), 0.0f);
  EXPECT_TRUE(engine.log().Contains("GetLayerWeight: layer 2 does not exist"));
}

TEST_F(AnimatorTest, SystemPosesActiveEnabledAnimatorsOnly) {
  Animator& walking = MakeAnimator("Walker");
  Animator& disabled = MakeAnimator("Disabled");
  Animator& hidden = MakeAnimator("Hidden");
  // Two ways of being switched off, the component alone and its whole object; neither may be
  // posed.
  disabled.SetEnabled(false);
  hidden.gameObject().SetActive(false);
  walking.SetFloat("Speed", 2.0f);
  walking.SetLayerWeight(1, 1);
  // Gives it a clip that would show movement: a step of 0.1 s in 4.8 s would read about 0.02, not
  // the 0 checked below.
  disabled.Play("HighPick");

  engine.Step(0.1f);
  EXPECT_EQ(posed, (std::vector<std::string>{"Walker:Locomotion"}));
  // The pose function found the child by name and wrote it.
  const Vector3 hand = walking.transform().Find("Hand")->localPosition();
  EXPECT_FLOAT_EQ(hand.y, 2.0f);
  EXPECT_FLOAT_EQ(hand.z, 1.0f);
  // A disabled animator does not advance.
  EXPECT_FLOAT_EQ(disabled.GetNormalizedTime(0), 0.0f);
  // Locomotion lasts 1 s, so 0.1 s is also 0.1 of the clip.
  EXPECT_NEAR(walking.GetNormalizedTime(0), 0.1f, 1e-5f);

  engine.scene().Destroy(walking.gameObject());
  engine.Step(0.1f);
  // Three were made and one destroyed. The disabled and the hidden one remain tracked although
  // they are not posed.
  EXPECT_EQ(system->trackedAnimators(), 2);
}

// A run that draws nothing writes a pose only while a live collider below
// the animator reads the bones; the states advance every frame regardless,
// so the pose written then is the one an always-posing run has.
TEST_F(AnimatorTest, WithoutUnreadPosesOnlyALiveColliderBelowGetsThePose) {
  system->SetUnreadPoses(false);
  Animator& a = MakeAnimator("Walker");
  Transform& hand = *a.transform().Find("Hand");
  // Hangs below the hand, so a collider on it moves with the bone.
  GameObject& card = engine.scene().Create("Card", &hand);
  // Sits on the animator's own object, which the hand does not move, so it must not cause a pose.
  a.gameObject().AddComponent<BoxCollider>();
  a.SetFloat("Speed", 2.0f);
  a.Play("HighPick");

  engine.Step(0.1f);
  BoxCollider& solid = card.AddComponent<BoxCollider>();  // held out later, as a customer's card
  // Switched off before the next step, so no step sees it live yet.
  solid.enabled = false;
  engine.Step(0.1f);
  EXPECT_TRUE(posed.empty()) << "a disabled collider below and one on the animator's object read no bone";
  EXPECT_EQ(hand.localPosition(), Vector3::zero());
  // Two steps of 0.1 s in a 4.8 s clip: time went on although no pose was written.
  EXPECT_NEAR(a.GetNormalizedTime(0), 0.2f / 4.8f, 1e-5f);

  // From here on a live collider depends on the hand, so the next step has to write the pose.
  solid.enabled = true;
  engine.Step(0.1f);
  EXPECT_EQ(posed, (std::vector<std::string>{"Walker:HighPick"}));
  EXPECT_FLOAT_EQ(hand.localPosition().y, 2.0f);

  // The collider itself stays enabled; its inactive object alone must be enough to stop the poses.
  card.SetActive(false);
  a.SetFloat("Speed", 3.0f);
  // Fifty steps add 5 s to the 0.3 s already played, more than the clip's 4.8 s.
  for (int i = 0; i < 50; ++i) engine.Step(0.1f);  // past the pick's end: back to locomotion
  EXPECT_EQ(posed.size(), 1u);
  EXPECT_EQ(a.GetCurrentStateName(0), "Locomotion");
  // Still the old Speed of 2: the change to 3 has not reached the bone, because no pose was
  // written since.
  EXPECT_FLOAT_EQ(hand.localPosition().y, 2.0f);

  // A reader outside the frame (a scene dump) brings every pose up to date.
  system->WriteAllPoses(engine);
  EXPECT_EQ(posed.back(), "Walker:Locomotion");
  EXPECT_FLOAT_EQ(hand.localPosition().y, 3.0f);
}

TEST_F(AnimatorTest, InstantiatedCopiesPoseTheirOwnChildren) {
  // Only the copies are stepped; the template's own hand must stay where it is.
  GameObject& tpl = engine.scene().CreateTemplate("CustomerTemplate");
  engine.scene().Create("Hand", &tpl.transform());
  tpl.AddComponent<Animator>(MakeCustomer(&posed));
  GameObject& a = engine.scene().Instantiate(tpl);
  GameObject& b = engine.scene().Instantiate(tpl);
  // Different speeds, so that a pose written to the wrong copy's hand would show.
  a.GetComponent<Animator>()->SetFloat("Speed", 1.0f);
  b.GetComponent<Animator>()->SetFloat("Speed", 2.5f);
  engine.Step(0.02f);
  EXPECT_FLOAT_EQ(a.transform().Find("Hand")->localPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(b.transform().Find("Hand")->localPosition().y, 2.5f);
  EXPECT_FLOAT_EQ(tpl.transform().Find("Hand")->localPosition().y, 0.0f);
}

TEST_F(AnimatorTest, PoseBlendsFromThePreviousState) {
  auto c = MakeCustomer();
  std::vector<float> blends;
  std::vector<std::string> previous;
  // Captures the local vectors by reference, so nothing may advance this animator after the test
  // body ends. Each Tick below writes one pose by itself, without the system.
  c->pose = [&](const AnimatorPose& p, Transform&) {
    blends.push_back(p.layers[0].blend);
    previous.push_back(p.layers[0].previous ? p.layers[0].previous->name : "");
  };
  GameObject& o = engine.scene().Create("npc");
  Animator& a = o.AddComponent<Animator>(c);
  a.Play("LowPick");  // fades in over 0.15 s
  // The blend is the elapsed share of the fade: 0.05 / 0.15 = 1/3, then 2/3. After the third tick
  // 0.2 s have passed, so it is held at 1 and the previous state is gone.
  a.Tick(0.05f);
  a.Tick(0.05f);
  a.Tick(0.1f);
  ASSERT_EQ(blends.size(), 3u);
  EXPECT_NEAR(blends[0], 1.0f / 3.0f, 1e-4f);
  EXPECT_EQ(previous[0], "Locomotion");
  EXPECT_EQ(blends[2], 1.0f);
  EXPECT_EQ(previous[2], "");
}

TEST_F(AnimatorTest, BonesByNameAndBySlotFollowTheHierarchy) {
  struct Found {
    Transform *byName = nullptr, *bySlot = nullptr, *foot = nullptr;
  };
  // Shared with the pose function, which the controller keeps beyond the end of the test body.
  auto found = std::make_shared<Found>();
  auto c = MakeCustomer();
  c->pose = [found](const AnimatorPose& p, Transform&) {
    found->byName = p.Bone("Hand");
    // The slot numbers are picked here, one for each bone name; lookup by slot must give the same
    // transform as lookup by name.
    found->bySlot = p.Bone(0, "Hand");
    found->foot = p.Bone(1, "Foot");
  };
  GameObject& body = engine.scene().Create("Body");
  GameObject& arm = engine.scene().Create("Arm", &body.transform());
  // Two levels below the animator, so the search has to go deeper than direct children.
  GameObject& hand = engine.scene().Create("Hand", &arm.transform());
  body.AddComponent<Animator>(c);
  engine.Step(0.02f);
  EXPECT_EQ(found->byName, &hand.transform());
  EXPECT_EQ(found->bySlot, &hand.transform());
  // A bone that does not exist gives null, not an error.
  EXPECT_EQ(found->foot, nullptr);

  // A bone that goes is looked for again; a bone that comes is found.
  engine.scene().Destroy(hand);
  // Under the body instead of the arm, so the new hand is found by its name and not at its former
  // place.
  GameObject& newHand = engine.scene().Create("Hand", &body.transform());
  GameObject& foot = engine.scene().Create("Foot", &body.transform());
  engine.Step(0.02f);
  // The checks come after a second step, so they do not demand that the very first one finds the
  // changed bones.
  engine.Step(0.02f);
  EXPECT_EQ(found->byName, &newHand.transform());
  EXPECT_EQ(found->bySlot, &newHand.transform());
  EXPECT_EQ(found->foot, &foot.transform());

  // A copy poses its own bones, not the original's.
  GameObject& copy = engine.scene().Instantiate(body);
  // Both animators write into the same found, so the original is switched off to leave only the
  // copy's results.
  body.SetActive(false);
  engine.Step(0.02f);
  EXPECT_EQ(found->bySlot, copy.transform().Find("Hand"));
  // The original's slot already held newHand when it was copied; the copy must look up its own
  // hand instead of keeping that one.
  EXPECT_NE(found->bySlot, &newHand.transform());
}
