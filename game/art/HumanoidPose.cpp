/*
 * Computes a figure's joint angles from time, state name and speed, and writes them to its bones.
 * A motion starts from the rest or idle pose and bends some joints by smooth 0..1 weights, so
 * nothing is kept between frames. Drive runs the whole chain for an animator: the pose of the
 * current base state, a crossfade from the previous one, then the carrying arm on top. Writing the
 * result also derives the hip height from the leg angles, so a motion only has to bend the legs
 * and the body sinks or rises with them.
 */
#include "game/art/HumanoidPose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/art/HumanoidSkeleton.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
namespace sk = HumanoidSkeleton;

namespace {

constexpr float kTau = 2.0f * engine::Mathf::PI;

float Smooth(float edge0, float edge1, float x) {
  if (edge1 <= edge0) return x >= edge1 ? 1.0f : 0.0f;
  const float t = engine::Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// 0 before rise, up to 1 over [rise, rise + in], held, back to 0 over [fall, fall + out].
float Envelope(float t, float rise, float in, float fall, float out) {
  // The two ramps are multiplied, so if the fall begins before the rise is done the result never
  // reaches 1.
  return Smooth(rise, rise + in, t) * (1.0f - Smooth(fall, fall + out, t));
}

Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }

BodyPose Idle(float t) {
  BodyPose p = BodyPose::Rest();
  // The breath's period equals HumanoidFactory::kIdleLength, so it closes exactly when the clip
  // does.
  const float breathe = std::sin(kTau * t / 3.2f);
  p.spine.x += 1.2f * breathe;
  p.head.y = 6.0f * std::sin(kTau * t / 7.0f);
  p.head.x = 1.5f * std::sin(kTau * t / 5.0f);
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s].x -= 1.5f * breathe;
    p.upperArm[s].z += sk::Side(s) * 0.8f * breathe;
  }
  return p;
}

BodyPose Walk(float t, float amplitude) {
  BodyPose p = BodyPose::Rest();
  const float phase = kTau * t;  // one stride pair per second
  const float a = amplitude;
  for (int s = 0; s < 2; ++s) {
    // The right leg runs half a cycle behind the left.
    const float ph = phase + (s == 0 ? 0.0f : engine::Mathf::PI);
    const float swing = std::sin(ph);
    const float forward = 26.0f * a * swing;
    // Above zero only while the leg travels forward (swing is rising), so the knee bends in the
    // air and stays near 6 degrees on the ground. With a = 0.9 at t = 0 the left knee is at 6 +
    // 43.2 = 49.2 degrees and the right one at 6.
    const float lift = std::max(0.0f, std::cos(ph));
    const float knee = 6.0f + 48.0f * a * lift * lift;
    p.upperLeg[s].x = -forward - 6.0f * a * lift;
    p.lowerLeg[s].x = knee;
    // Turns the foot against thigh and shin so the sole stays nearer to level: the thigh's lift
    // term is cancelled in full, the rest by 55 percent.
    p.foot[s].x = (forward - knee) * 0.55f + 6.0f * a * lift;
    // Arms swing against the leg of their side.
    p.upperArm[s].x = 20.0f * a * swing;
    p.lowerArm[s].x = -(10.0f + 12.0f * a) - 8.0f * a * std::max(0.0f, -swing);
  }
  p.spine.x = 4.0f * a;
  p.spine.y = 5.0f * a * std::sin(phase);
  // The head turns back 4 of the spine's 5 degrees, so the face keeps pointing almost straight
  // ahead.
  p.head.y = -4.0f * a * std::sin(phase);
  p.hipSway = 0.015f * a * std::sin(phase);
  return p;
}

// The right arm reaching to reach degrees of forward swing with the body
// leaning lean degrees; r blends it in.
void Reach(BodyPose& p, float r, float armForward, float armSide, float elbow, float lean, float look) {
  // The arm is blended towards fixed angles, while spine and head get offsets added, which keeps
  // the idle breathing and head motion visible during the reach.
  p.upperArm[1].x = engine::Mathf::LerpUnclamped(p.upperArm[1].x, -armForward, r);
  p.upperArm[1].z = engine::Mathf::LerpUnclamped(p.upperArm[1].z, armSide, r);
  p.lowerArm[1].x = engine::Mathf::LerpUnclamped(p.lowerArm[1].x, -elbow, r);
  p.spine.x += lean * r;
  p.head.x += look * r;
}

// After the reach the hand drops the good into the basket on the left arm.
void ToBasket(BodyPose& p, float b) {
  // Blends from whatever Reach has left in the arm, so it has to run after it; the weights of the
  // two overlap while the hand travels.
  p.upperArm[1].x = engine::Mathf::LerpUnclamped(p.upperArm[1].x, -28.0f, b);
  p.upperArm[1].z = engine::Mathf::LerpUnclamped(p.upperArm[1].z, -12.0f, b);
  p.upperArm[1].y = engine::Mathf::LerpUnclamped(p.upperArm[1].y, -20.0f, b);
  p.lowerArm[1].x = engine::Mathf::LerpUnclamped(p.lowerArm[1].x, -55.0f, b);
  p.upperArm[0].x = engine::Mathf::LerpUnclamped(p.upperArm[0].x, -18.0f, b);
  p.lowerArm[0].x = engine::Mathf::LerpUnclamped(p.lowerArm[0].x, -40.0f, b);
  p.head.x += 12.0f * b;
  p.head.y -= 15.0f * b;
}

// A pick: reach from 0.1 s, hold until just past half the clip, come back,
// put the good into the basket, stand.
BodyPose Pick(std::string_view state, float t, float length) {
  BodyPose p = Idle(t);
  // With the HighPick length of 4.6 s, holdEnd is 2.5: the reach rises over 0.1..0.9 and fades
  // over 2.5..3.3, the basket move rises over 2.9..3.5 and fades over 3.8..4.4. The last fade ends
  // at length / 2 + 2.1, so a clip shorter than 4.2 s would end before the figure is back in idle.
  const float holdEnd = 0.5f * length + 0.2f;
  const float r = Envelope(t, 0.1f, 0.8f, holdEnd, 0.8f);
  const float b = Envelope(t, holdEnd + 0.4f, 0.6f, holdEnd + 1.3f, 0.6f);
  if (state == "HighPick") {
    Reach(p, r, 168.0f, 6.0f, 8.0f, -5.0f, -22.0f);
    p.upperArm[0].x -= 8.0f * r;
  } else if (state == "MiddlePick") {
    Reach(p, r, 84.0f, 4.0f, 12.0f, 9.0f, 6.0f);
  } else {  // LowPick: squat, lean forward, reach down between the knees
    for (int s = 0; s < 2; ++s) {
      // At full reach thigh, knee and foot add up to -92 + 122 - 30 = 0, which keeps the sole
      // about level. Change one and the others must follow. The hips sink by themselves, through
      // HipHeightOf.
      p.upperLeg[s].x = engine::Mathf::LerpUnclamped(p.upperLeg[s].x, -92.0f, r);
      p.upperLeg[s].z = engine::Mathf::LerpUnclamped(p.upperLeg[s].z, sk::Side(s) * 14.0f, r);
      p.lowerLeg[s].x = engine::Mathf::LerpUnclamped(p.lowerLeg[s].x, 122.0f, r);
      p.foot[s].x = engine::Mathf::LerpUnclamped(p.foot[s].x, -30.0f, r);
      p.foot[s].z = engine::Mathf::LerpUnclamped(p.foot[s].z, -sk::Side(s) * 14.0f, r);
    }
    Reach(p, r, 12.0f, 4.0f, 6.0f, 48.0f, -34.0f);
    p.upperArm[0].x = engine::Mathf::LerpUnclamped(p.upperArm[0].x, -30.0f, r);
    p.lowerArm[0].x = engine::Mathf::LerpUnclamped(p.lowerArm[0].x, -30.0f, r);
  }
  ToBasket(p, b);
  return p;
}

BodyPose HoldCard(float t) {
  BodyPose p = Idle(t);
  // Set outright instead of eased in; the crossfade in Drive softens the entry.
  p.upperArm[1] = {-62.0f, 0.0f, 4.0f};
  p.lowerArm[1] = {-28.0f + 3.0f * std::sin(kTau * t / 2.0f), 0, 0};
  p.hand[1] = {0, 0, 0};
  p.spine.x += 3.0f;
  return p;
}

BodyPose HipWait(float t, float length) {
  BodyPose p = Idle(t);
  // For the 2.4 s clip the hand is on the hip from 0.5 to 1.9 s and back down at 2.4 s.
  const float h = Envelope(t, 0.0f, 0.5f, length - 0.5f, 0.5f);
  p.upperArm[0] = Mix(p.upperArm[0], {8.0f, 0, -42.0f}, h);
  p.lowerArm[0] = Mix(p.lowerArm[0], {0, 0, 112.0f}, h);
  p.hand[0] = Mix(p.hand[0], {0, 0, 20.0f}, h);
  p.hipSway = 0.03f * h;
  p.spine.z = -3.0f * h;
  p.head.z = 5.0f * h;
  p.upperLeg[0].z = -4.0f * h;
  p.upperLeg[1].x -= 8.0f * h;
  p.lowerLeg[1].x += 10.0f * h;
  return p;
}

// The employee passes a good over the scanner: arm out to the right, sweep
// across to the left, back.
BodyPose Scan(float t, float length) {
  BodyPose p = Idle(t);
  // Works in fractions of the clip, so the timing scales with length. A length of zero or less
  // gives u = 0 and leaves the plain idle pose.
  const float u = length > 0 ? engine::Mathf::Clamp01(t / length) : 0;
  const float r = Envelope(u, 0.0f, 0.2f, 0.8f, 0.2f);
  const float sweep = Smooth(0.2f, 0.8f, u);
  // The arm's yaw runs from 35 degrees (right) to -40 (left) between 20 and 80 percent of the
  // clip, while r keeps it raised.
  p.upperArm[1] = Mix(p.upperArm[1], {-55.0f, 35.0f - 75.0f * sweep, 6.0f}, r);
  p.lowerArm[1] = Mix(p.lowerArm[1], {-45.0f, 0, 0}, r);
  p.spine.y = (8.0f - 16.0f * sweep) * r;
  p.spine.x += 6.0f * r;
  p.head.x += 14.0f * r;
  return p;
}

Quaternion Q(Vector3 e) { return Quaternion::Euler(e); }

// The legs' local rotations, worked out once for the hip height and the bones.
struct LegRotations {
  Quaternion upper[2], lower[2], foot[2];
};
LegRotations LegsOf(const BodyPose& p) {
  LegRotations q;
  for (int s = 0; s < 2; ++s) {
    q.upper[s] = Q(p.upperLeg[s]);
    q.lower[s] = Q(p.lowerLeg[s]);
    q.foot[s] = Q(p.foot[s]);
  }
  return q;
}

// Lowest point of one leg below the hip joint, in the hips' frame.
float LowestFootPoint(const LegRotations& legs, int s) {
  // Chains the local rotations from hip to foot. With straight legs the result is -(0.03 + 0.44 +
  // 0.42 + 0.06) = -0.95, the negative of kRestHipHeight. Toe and heel are both checked because a
  // tilted foot touches with either one.
  const Quaternion upper = legs.upper[s];
  const Quaternion lower = upper * legs.lower[s];
  const Quaternion foot = lower * legs.foot[s];
  const Vector3 knee = Vector3(0, sk::kHipY, 0) + upper * Vector3(0, -sk::kUpperLegLength, 0);
  const Vector3 ankle = knee + lower * Vector3(0, -sk::kLowerLegLength, 0);
  const float toe = (ankle + foot * Vector3(0, -sk::kAnkleHeight, sk::kFootFront)).y;
  const float heel = (ankle + foot * Vector3(0, -sk::kAnkleHeight, -sk::kFootBack)).y;
  return std::min(toe, heel);
}

// Lifting the hips by the deeper leg's reach puts that foot on y = 0; the other one stays at or
// above the floor.
float HipHeightOf(const LegRotations& legs) { return -std::min(LowestFootPoint(legs, 0), LowestFootPoint(legs, 1)); }

// Calls find exactly once per bone in a fixed order, 15 in all, even when a bone is missing. The
// slot numbers of the AnimatorPose overload rest on this, so a lookup must not become conditional.
template <class Find>
void ApplyWith(const BodyPose& p, Find&& find) {
  auto set = [&](const char* name, Quaternion q) {
    if (engine::Transform* t = find(name)) t->SetLocalRotation(q);
  };
  const LegRotations legs = LegsOf(p);
  if (engine::Transform* hips = find(sk::kHips)) hips->SetLocalPosition({p.hipSway, HipHeightOf(legs), 0});
  set(sk::kSpine, Q(p.spine));
  set(sk::kHead, Q(p.head));
  for (int s = 0; s < 2; ++s) {
    set(sk::kUpperArm[s], Q(p.upperArm[s]));
    set(sk::kLowerArm[s], Q(p.lowerArm[s]));
    set(sk::kHand[s], Q(p.hand[s]));
    set(sk::kUpperLeg[s], legs.upper[s]);
    set(sk::kLowerLeg[s], legs.lower[s]);
    set(sk::kFoot[s], legs.foot[s]);
  }
}

BodyPose LayerPose(const engine::AnimatorState* state, float time, float speed) {
  if (!state) return HumanoidPose::Locomotion(time, speed);
  return HumanoidPose::State(state->name, time, state->length, speed);
}

}  // namespace

BodyPose BodyPose::Rest() {
  BodyPose p;
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s] = {2.0f, 0, sk::Side(s) * 6.0f};
    p.lowerArm[s] = {-8.0f, 0, 0};
    p.upperLeg[s] = {0, 0, sk::Side(s) * 1.5f};
    p.foot[s] = {0, 0, -sk::Side(s) * 1.5f};
  }
  return p;
}

// Mixes the angles as plain numbers, without wrapping: halfway between 2 and -168 an arm stands at
// -83, out in front. t is not clamped.
BodyPose BodyPose::Lerp(const BodyPose& a, const BodyPose& b, float t) {
  BodyPose p;
  p.spine = Mix(a.spine, b.spine, t);
  p.head = Mix(a.head, b.head, t);
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s] = Mix(a.upperArm[s], b.upperArm[s], t);
    p.lowerArm[s] = Mix(a.lowerArm[s], b.lowerArm[s], t);
    p.hand[s] = Mix(a.hand[s], b.hand[s], t);
    p.upperLeg[s] = Mix(a.upperLeg[s], b.upperLeg[s], t);
    p.lowerLeg[s] = Mix(a.lowerLeg[s], b.lowerLeg[s], t);
    p.foot[s] = Mix(a.foot[s], b.foot[s], t);
  }
  p.hipSway = engine::Mathf::LerpUnclamped(a.hipSway, b.hipSway, t);
  return p;
}

namespace HumanoidPose {

BodyPose Locomotion(float time, float speed) {
  // A NaN or infinite speed counts as standing, so it can't reach the bones.
  const float s = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
  const float w = Smooth(0.0f, 0.8f, s);
  if (w <= 0) return Idle(time);
  // Speed 1 gives an amplitude of 0.9, and from speed 2 on the stride stays at 1.25.
  const float amplitude = std::clamp(0.55f + 0.35f * s, 0.55f, 1.25f);
  return BodyPose::Lerp(Idle(time), Walk(time, amplitude), w);
}

BodyPose State(std::string_view state, float time, float length, float speed) {
  if (state == "HighPick" || state == "MiddlePick" || state == "LowPick") return Pick(state, time, length);
  if (state == "HoldCard") return HoldCard(time);
  if (state == "HipWaitNoMirror") return HipWait(time, length);
  if (state == "Scan") return Scan(time, length);
  // "Idle" and "Walk" both end up here, so speed decides between standing and walking, not the
  // state's name.
  return Locomotion(time, speed);
}

BodyPose WithCarry(const BodyPose& base, float weight) {
  const float w = engine::Mathf::Clamp01(weight);
  if (w <= 0) return base;
  BodyPose p = base;
  p.upperArm[1] = Mix(base.upperArm[1], {-6.0f, 0, 12.0f}, w);
  p.lowerArm[1] = Mix(base.lowerArm[1], {-14.0f, 0, -4.0f}, w);
  p.hand[1] = Mix(base.hand[1], {0, 0, 0}, w);
  return p;
}

float HipHeight(const BodyPose& pose) { return HipHeightOf(LegsOf(pose)); }

void Apply(const BodyPose& pose, const engine::AnimatorPose& bones) {
  // ApplyWith asks for the bones in the same order every tick: the order numbers them.
  std::size_t slot = 0;
  ApplyWith(pose, [&](const char* name) { return bones.Bone(slot++, name); });
}

void Apply(const BodyPose& pose, engine::Transform& root) {
  ApplyWith(pose, [&](const char* name) -> engine::Transform* {
    // Depth-first search by name, as the animator's bone lookup does.
    std::vector<engine::Transform*> stack{&root};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject().name == name) return t;
      const auto& kids = t->children();
      // Pushed in reverse so that the first child is popped first; with duplicate names the first
      // in hierarchy order wins.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
  });
}

void Drive(const engine::AnimatorPose& pose, engine::Transform&) {
  if (pose.layers.empty()) return;
  const float speed = pose.GetFloat("Speed");
  const engine::AnimatorLayerPose& base = pose.layers[0];
  BodyPose body = LayerPose(base.state, base.time, speed);
  if (base.previous && base.blend < 1.0f)
    body = BodyPose::Lerp(LayerPose(base.previous, base.previousTime, speed), body, Smooth(0.0f, 1.0f, base.blend));
  // Applied after the crossfade, so the bag arm overrides the right arm of both states. Only the
  // weight of layer 1 is used.
  if (pose.layers.size() > 1) body = WithCarry(body, pose.layers[1].weight);
  Apply(body, pose);
}

}  // namespace HumanoidPose

}  // namespace game
