/*
 * Stores keyframe tracks and poses a transform tree from them at a given time. Add sorts each
 * track's keys, and both length and Apply rely on that order. Sample wraps the time for looping
 * clips, finds each track's target by path and lets the track blend its two neighbouring keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

void AnimationTrack::Apply(Transform& target, float time) const {
  if (keys.empty()) return;
  // The first key at or after time; before the first and after the last key the nearest one holds.
  std::size_t hi = 0;
  while (hi < keys.size() && keys[hi].time < time) ++hi;
  // With keys at 0, 1 and 3 and time 2, hi is 2: a is the key at 1, b the key at 3, and u is 0.5.
  // Outside the range a and b are the same key.
  const AnimationKey& a = keys[hi == 0 ? 0 : hi - 1];
  const AnimationKey& b = keys[hi == keys.size() ? hi - 1 : hi];
  // Keys without a time gap would divide by zero, so u is 1 and b's value is taken.
  float u = b.time > a.time ? std::clamp((time - a.time) / (b.time - a.time), 0.0f, 1.0f) : 1.0f;
  // Eases in and out: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay as they are.
  if (interpolation == AnimationInterpolation::Smooth) u = u * u * (3 - 2 * u);
  switch (property) {
    case AnimationProperty::LocalPosition:
      target.SetLocalPosition(Vector3::LerpUnclamped(a.value, b.value, u));
      return;
    case AnimationProperty::LocalScale:
      target.SetLocalScale(Vector3::LerpUnclamped(a.value, b.value, u));
      return;
    case AnimationProperty::LocalEulerAngles:
      target.SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(a.value), Quaternion::Euler(b.value), u));
      return;
  }
}

AnimationClip& AnimationClip::Add(std::string path, AnimationProperty property, std::vector<AnimationKey> keys,
                                  AnimationInterpolation interpolation) {
  // A stable sort keeps keys of equal time in the order given.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& x, const AnimationKey& y) { return x.time < y.time; });
  tracks.push_back({std::move(path), property, interpolation, std::move(keys)});
  return *this;
}

float AnimationClip::length() const {
  float end = 0;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  return end;
}

void AnimationClip::Sample(Transform& root, float time) const {
  const float len = length();
  // With length 2, time 5 becomes 1 and time 2 becomes 0. A zero length is left out because fmod
  // by 0 gives NaN.
  if (loop && len > 0) time = std::fmod(std::max(0.0f, time), len);
  for (const AnimationTrack& t : tracks) {
    Transform* target = t.path.empty() ? &root : root.Find(t.path);
    // A path that finds no child is skipped, and the other tracks still play.
    if (target) t.Apply(*target, time);
  }
}

}  // namespace engine
