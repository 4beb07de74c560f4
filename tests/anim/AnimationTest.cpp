/*
 * Checks how Animation plays named clips, using a lid with a hinge child and one clip for each
 * direction. The fixture builds the objects and clips afresh for each test. Run drives playback
 * through whole engine steps, while tests that need exact times call Tick on the component
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A dumpster lid: the hinge child swings up on "OpenLid" and back on "CloseLid01".
struct AnimationTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  GameObject& lid = engine.scene().Create("Lid");
  GameObject& hinge = engine.scene().Create("Hinge", &lid.transform());
  Animation* anim = nullptr;

  AnimationTest() {
    engine.Provide<AnimationSystem>(std::make_shared<AnimationSystem>());
    anim = &lid.AddComponent<Animation>();
    auto open = std::make_shared<AnimationClip>("OpenLid");
    open->Add("Hinge", AnimationProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}});
    // Keyed linearly so that midway values are plain proportions: 0.125 s of the first 0.25 s
    // gives half of 0.1, which is 0.05.
    open->Add("", AnimationProperty::LocalPosition, {{0, {0, 0, 0}}, {0.25f, {0, 0.1f, 0}}, {0.5f, {0, 0.2f, 0}}},
              AnimationInterpolation::Linear);
    auto close = std::make_shared<AnimationClip>("CloseLid01");
    close->Add("Hinge", AnimationProperty::LocalEulerAngles, {{0, {-100, 0, 0}}, {0.8f, {0, 0, 0}}});
    anim->AddClip(open);
    anim->AddClip(close);
  }
  // Adding 0.02 in floating point may give one step more or less than expected, so callers choose
  // times well past a clip's end, such as 1 s for a clip of 0.8 s.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) engine.Step(0.02f);
  }
};

}  // namespace

TEST_F(AnimationTest, ClipHoldsItsLastKeyAfterTheEnd) {
  EXPECT_FLOAT_EQ(anim->GetClipLength("OpenLid"), 0.5f);
  EXPECT_FLOAT_EQ(anim->GetClipLength("CloseLid01"), 0.8f);
  ASSERT_TRUE(anim->Play("OpenLid"));
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(anim->IsPlaying("OpenLid"));
  EXPECT_FALSE(anim->IsPlaying("CloseLid01"));
  Run(1.0f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(hinge.transform().localRotation(), Quaternion::Euler(-100, 0, 0));
  EXPECT_NEAR(lid.transform().localPosition().y, 0.2f, 1e-6f);
  Run(0.5f);  // still held
  EXPECT_EQ(hinge.transform().localRotation(), Quaternion::Euler(-100, 0, 0));

  anim->Play("CloseLid01");
  Run(1.0f);
  EXPECT_EQ(hinge.transform().localRotation(), Quaternion::identity());
}

TEST_F(AnimationTest, MidwayPoseInterpolatesBetweenKeys) {
  anim->Play("OpenLid");
  anim->Tick(0.125f);  // half-way to the middle position key, linear
  EXPECT_NEAR(lid.transform().localPosition().y, 0.05f, 1e-6f);
  anim->Tick(0.125f);  // half-way along the smooth rotation: smoothstep(0.5) = 0.5
  EXPECT_LT(Quaternion::Angle(hinge.transform().localRotation(), Quaternion::Euler(-50, 0, 0)), 0.01f);
}

TEST_F(AnimationTest, PlayRestartsAndUnknownClipsAreRefused) {
  anim->Play("CloseLid01");
  anim->Tick(0.7f);
  // Played again at 0.7 s of 0.8 s, the clip must go back to time 0 and show its first key without
  // a Tick in between.
  anim->Play("CloseLid01");
  EXPECT_FLOAT_EQ(anim->time(), 0.0f);
  EXPECT_EQ(hinge.transform().localRotation(), Quaternion::Euler(-100, 0, 0));  // first key shown at once
  EXPECT_FALSE(anim->Play("Spin"));
  // The refused name must leave the clip that was already playing untouched.
  EXPECT_TRUE(anim->IsPlaying("CloseLid01"));
  EXPECT_TRUE(engine.log().Contains("Animation on Lid: clip 'Spin' not found"));
}

TEST_F(AnimationTest, InactiveObjectsDoNotAdvance) {
  anim->Play("OpenLid");
  lid.SetActive(false);
  // One second would finish the 0.5 s clip if inactive time counted. The clip must still be
  // playing at time 0, then run to its end once the lid is active again.
  Run(1.0f);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->time(), 0.0f);
  lid.SetActive(true);
  Run(1.0f);
  EXPECT_FALSE(anim->isPlaying());
}
