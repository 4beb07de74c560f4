#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Collider;

struct AnimatorClipInfo {
  std::string clipName;
  float clipLength = 0;
  float weight = 1;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Plays an AnimatorController on its object: one current state per layer,
// parameters, layer weights. Requests apply at once (the clip length right
// after Play is the new state's). Each frame the AnimationSystem advances it
// by the frame time times speed, follows the transitions and calls the
// controller's pose function. A disabled animator neither advances nor poses;
// its parameters can still be set.
class Animator : public Behaviour {
 public:
  float speed = 1;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
  Animator(const Animator&) = default;

  // Also rebinds: every layer to its default state, parameters to defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  void Rebind();

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Switches a layer to the named state at normalizedTime. Layer -1 means the
  // first layer that has such a state. An unknown state or layer is logged and
  // changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Seconds of the current state's clip; 0 for a bad layer.
  float GetCurrentClipLength(int layer) const;
  std::string GetCurrentStateName(int layer) const;
  float GetNormalizedTime(int layer) const;

  // One frame: advance time, follow transitions, write the pose. Called by
  // AnimationSystem after Update; tests may call it directly.
  void Tick(float deltaTime);
  // The two halves of a tick: a frame whose pose nobody reads only advances.
  void Advance(float deltaTime);
  void WritePose(float deltaTime);
  // True when a live collider (enabled, on an active object) lies below this
  // object: the physics and the aim then read where the bones put it.
  bool BonesAreRead() const;

  void Fields(FieldVisitor& v) override;

 private:
  friend class AnimatorPose;
  struct LayerRuntime {
    int state = -1;
    float time = 0;  // seconds since the state was entered, times the state's speed
    float weight = 1;
    int previous = -1;
    float previousTime = 0;
    float blend = 1;
  };
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  // Transforms found by name for the pose function. A copy starts empty: the
  // original's entries point into the original's hierarchy. A pose asks for
  // the same bones in the same order every tick, so the search starts after
  // the last bone found and usually ends at its first comparison.
  struct BoneCache {
    BoneCache() = default;
    BoneCache(const BoneCache&) {}
    BoneCache& operator=(const BoneCache&) { return *this; }
    struct Bone {
      std::string name;
      Ref<Transform> transform;
    };
    std::vector<Bone> bones;
    std::size_t next = 0;
    // Bones asked for by number: the name's characters where it was last
    // asked for, and what it found.
    struct Slot {
      const char* name = nullptr;
      std::size_t size = 0;
      Ref<Transform> transform;
    };
    std::vector<Slot> slots;
  };

  float ScaledDelta(float deltaTime) const;
  // The colliders below the animator's object, inactive ones included, as
  // the hierarchy stood at version; a copy looks for its own.
  struct BoneReaders {
    BoneReaders() = default;
    BoneReaders(const BoneReaders&) {}
    BoneReaders& operator=(const BoneReaders&) { return *this; }
    std::uint64_t version = UINT64_MAX;
    std::vector<Ref<Collider>> colliders;
  };

  const AnimatorState* StateOf(int layer) const;
  void Enter(int layer, int state, float normalizedTime);
  bool ValidLayer(int layer, const char* what) const;
  // Index of the parameter of that type, or -1 (logged once per name).
  int Param(std::string_view name, AnimatorParameterType type) const;
  void FollowTransitions(int layer);
  bool ConditionHolds(const AnimatorTransition& t, float normalizedTime) const;
  void Warn(const std::string& text) const;
  std::string OwnerName() const;
  Transform* FindBone(std::string_view name) const;
  Transform* FindBone(std::size_t slot, std::string_view name) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRuntime> layers_;
  std::vector<ParameterValue> values_;
  mutable std::set<std::string> warned_;
  mutable BoneCache bones_;
  mutable BoneReaders readers_;
};

}  // namespace engine
