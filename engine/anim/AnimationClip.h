#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Transform;

enum class AnimationProperty { LocalPosition, LocalEulerAngles, LocalScale };
enum class AnimationInterpolation { Linear, Smooth };

struct AnimationKey {
  float time = 0;
  Vector3 value;
};

// One animated value of one transform. Rotations are keyed as euler angles in
// degrees and blended as rotations (shortest arc between neighbouring keys).
struct AnimationTrack {
  std::string path;  // child path below the animated object ("Lid/Hinge"); empty: the object itself
  AnimationProperty property = AnimationProperty::LocalPosition;
  AnimationInterpolation interpolation = AnimationInterpolation::Smooth;
  std::vector<AnimationKey> keys;  // sorted by time

  void Apply(Transform& target, float time) const;
};

// A named clip of keyframe tracks, played by an Animation component. Before
// the first key a track holds the first value, after the last the last.
struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, bool looping = false) : name(std::move(clipName)), loop(looping) {}

  AnimationClip& Add(std::string path, AnimationProperty property, std::vector<AnimationKey> keys,
                     AnimationInterpolation interpolation = AnimationInterpolation::Smooth);
  // The time of the last key of any track.
  float length() const;
  // Poses the tracks' targets under root at time (wrapped for a loop).
  void Sample(Transform& root, float time) const;
};

}  // namespace engine
