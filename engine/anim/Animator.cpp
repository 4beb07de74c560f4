/*
 * Runs the layered state machine described by a shared, read-only controller and hands the result
 * to the controller's pose function. layers_ and values_ match the controller's layers and
 * parameters index by index, so a new controller needs a Rebind before anything else uses them.
 * Advance moves the state times and follows transitions; WritePose then packs states, times and
 * blends into an AnimatorPose without changing them. Bone and collider lookups are cached, because
 * they are repeated every frame.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorPose.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
// Replaces NaN and infinity, which would otherwise stay in a state's time through every later
// addition.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

void Animator::Rebind() {
  layers_.clear();
  values_.clear();
  bones_.bones.clear();
  bones_.slots.clear();
  // Without a controller layerCount() stays 0, so the layer loops do nothing and ValidLayer
  // refuses every index.
  if (!controller_) return;
  for (const AnimatorLayer& l : controller_->layers) {
    LayerRuntime r;
    r.weight = l.defaultWeight;
    // An unknown default state gives -1, which max turns into the first state. A layer without
    // states keeps state -1, for which StateOf returns null.
    if (!l.states.empty()) r.state = l.defaultState.empty() ? 0 : std::max(0, l.StateIndex(l.defaultState));
    layers_.push_back(r);
  }
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::Warn(const std::string& text) const {
  if (!warned_.insert(text).second) return;  // a call made every frame must not flood the log
  if (isAttached()) engine().log().Warning(text);
}

// For warnings only: parameters and states are used every frame and copy no name.
std::string Animator::OwnerName() const { return isAttached() ? gameObject().name : std::string("?"); }

// The index returned is valid for both controller_->parameters and values_. With no controller
// every name counts as missing.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
  const int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i < 0) {
    Warn("Animator on " + OwnerName() + ": parameter '" + std::string(name) + "' does not exist");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
  // A trigger is a bool that transitions consume; reading it as a bool is fine.
  const bool compatible =
      actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
  // The exception works one way only: GetBool and SetBool accept a trigger, but SetTrigger and
  // ResetTrigger refuse a plain bool.
  if (!compatible) {
    Warn("Animator on " + OwnerName() + ": parameter '" + std::string(name) + "' is a " + ParameterTypeName(actual) +
         ", not a " + ParameterTypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// The caller's name, passed in what, is part of the text, so Warn logs once for each combination
// of caller and layer.
bool Animator::ValidLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < layerCount()) return true;
  Warn("Animator on " + OwnerName() + ": " + what + ": layer " + std::to_string(layer) + " does not exist");
  return false;
}

// Unlike ValidLayer this gives no warning, so the per-frame code can use it for layers that have
// no state. The pointer leads into the shared controller.
const AnimatorState* Animator::StateOf(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  const int s = layers_[static_cast<std::size_t>(layer)].state;
  if (s < 0) return nullptr;
  return &controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)];
}

// Both indices must be valid; callers get them from StateIndex and a checked layer.
void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerRuntime& r = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& next =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  // Only one outgoing state is remembered. If A is still fading into B when C is entered, B
  // becomes the previous state, A is dropped and the blend restarts at 0. Entering the current
  // state again fades from its old time to its new one. The old state and time must be saved
  // before they are overwritten below.
  if (r.state >= 0 && next.fadeIn > 0) {
    r.previous = r.state;
    r.previousTime = r.time;
    r.blend = 0;
  } else {
    r.previous = -1;
    r.blend = 1;
  }
  r.state = state;
  // Normalized time is a fraction of the length: 0.5 in a state of 2 seconds starts at second 1.
  r.time = Finite(normalizedTime, 0) * next.length;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_) {
    if (isAttached())
      engine().log().Warning("Animator on " + OwnerName() + " has no controller: cannot play " +
                             std::string(stateName));
    return;
  }
  // Layers are searched in order and only the first match is switched, even if later layers have a
  // state of the same name.
  if (layer == -1) {
    for (int l = 0; l < layerCount(); ++l)
      if (int s = controller_->layers[static_cast<std::size_t>(l)].StateIndex(stateName); s >= 0) {
        Enter(l, s, normalizedTime);
        return;
      }
  } else if (ValidLayer(layer, "Play")) {
    if (int s = controller_->layers[static_cast<std::size_t>(layer)].StateIndex(stateName); s >= 0) {
      Enter(layer, s, normalizedTime);
      return;
    }
  } else {
    // The layer was the problem and ValidLayer deals with that warning, so the message about the
    // state is skipped.
    return;
  }
  // Not rate-limited: a bad state name is a scene error worth seeing every time.
  if (isAttached())
    engine().log().Warning("Animator on " + OwnerName() + ": state '" + std::string(stateName) + "' not found");
}

std::string Animator::GetLayerName(int layer) const {
  return ValidLayer(layer, "GetLayerName") ? controller_->layers[static_cast<std::size_t>(layer)].name : std::string();
}

// An unknown name gives -1 without a warning. Note that Play reads -1 as a search through all
// layers.
int Animator::GetLayerIndex(std::string_view name) const {
  for (int l = 0; l < layerCount(); ++l)
    if (controller_->layers[static_cast<std::size_t>(l)].name == name) return l;
  return -1;
}

// The weight ends up between 0 and 1; a value that is not finite becomes 0.
void Animator::SetLayerWeight(int layer, float weight) {
  if (ValidLayer(layer, "SetLayerWeight"))
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(Finite(weight, 0), 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  return ValidLayer(layer, "GetLayerWeight") ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// Holds at most one entry, with weight 1 even during a fade; the state being left is not listed.
std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  const AnimatorState* s = ValidLayer(layer, "GetCurrentAnimatorClipInfo") ? StateOf(layer) : nullptr;
  if (!s) return {};
  return {AnimatorClipInfo{s->clipName.empty() ? s->name : s->clipName, s->length, 1.0f}};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const AnimatorState* s = ValidLayer(layer, "GetCurrentAnimatorStateInfo") ? StateOf(layer) : nullptr;
  if (!s) return {};
  return {s->name, s->length, GetNormalizedTime(layer), s->speed, s->loop};
}

float Animator::GetCurrentClipLength(int layer) const {
  const AnimatorState* s = ValidLayer(layer, "GetCurrentClipLength") ? StateOf(layer) : nullptr;
  return s ? s->length : 0.0f;
}

std::string Animator::GetCurrentStateName(int layer) const {
  const AnimatorState* s = ValidLayer(layer, "GetCurrentStateName") ? StateOf(layer) : nullptr;
  return s ? s->name : std::string();
}

// Not wrapped for loops: 5 seconds into a state of length 2 gives 2.5, two full rounds and a half.
// A state without length counts as finished, so an exit time of 1 is met at once.
float Animator::GetNormalizedTime(int layer) const {
  const AnimatorState* s = StateOf(layer);
  if (!s) return 0;
  if (s->length <= 0) return 1;
  return layers_[static_cast<std::size_t>(layer)].time / s->length;
}

bool Animator::ConditionHolds(const AnimatorTransition& t, float normalizedTime) const {
  if (t.hasExitTime && normalizedTime < t.exitTime) return false;
  if (t.parameter.empty()) return t.hasExitTime;  // an unconditional transition needs an exit time
  const int i = controller_->ParameterIndex(t.parameter);
  // A transition on an unknown parameter never fires, and it is skipped without a warning.
  if (i < 0) return false;
  const AnimatorParameter& p = controller_->parameters[static_cast<std::size_t>(i)];
  const ParameterValue& v = values_[static_cast<std::size_t>(i)];
  // Every type is reduced to a float so that one switch serves them all. A set bool or trigger is
  // 1, so Greater with threshold 0.5 holds for it just as If does.
  const float x = p.type == AnimatorParameterType::Float ? v.f
                  : p.type == AnimatorParameterType::Int ? static_cast<float>(v.i)
                                                         : (v.b ? 1.0f : 0.0f);
  switch (t.mode) {
    case AnimatorConditionMode::If:
      return x != 0;
    case AnimatorConditionMode::IfNot:
      return x == 0;
    case AnimatorConditionMode::Greater:
      return x > t.threshold;
    case AnimatorConditionMode::Less:
      return x < t.threshold;
    case AnimatorConditionMode::Equals:
      return x == t.threshold;
    case AnimatorConditionMode::NotEqual:
      return x != t.threshold;
  }
  return false;
}

// The order of the transitions is their priority: the first one that holds and has a known target
// wins.
void Animator::FollowTransitions(int layer) {
  const AnimatorState* s = StateOf(layer);
  if (!s) return;
  const float n = GetNormalizedTime(layer);
  for (const AnimatorTransition& t : s->transitions) {
    if (!ConditionHolds(t, n)) continue;
    const int to = controller_->layers[static_cast<std::size_t>(layer)].StateIndex(t.to);
    if (to < 0) {
      Warn("Animator on " + (isAttached() ? gameObject().name : std::string("?")) + ": transition to unknown state '" +
           t.to + "'");
      continue;
    }
    // A trigger is consumed only once the target is known to exist. Layers share the parameters
    // and run in index order, so a trigger consumed by layer 0 is already false when layer 1 looks
    // at it in the same frame. The index needs no check, since ConditionHolds has already found
    // the parameter.
    if (!t.parameter.empty()) {
      const int i = controller_->ParameterIndex(t.parameter);
      if (controller_->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<std::size_t>(i)].b = false;
    }
    Enter(layer, to, 0);
    return;  // at most one transition per layer and frame
  }
}

// A negative speed gives 0, so it freezes the animator instead of playing backwards.
float Animator::ScaledDelta(float deltaTime) const { return std::max(0.0f, Finite(deltaTime, 0) * Finite(speed, 0)); }

void Animator::Tick(float deltaTime) {
  Advance(deltaTime);
  WritePose(deltaTime);
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  const float dt = ScaledDelta(deltaTime);
  for (int l = 0; l < layerCount(); ++l) {
    LayerRuntime& r = layers_[static_cast<std::size_t>(l)];
    const AnimatorState* s = StateOf(l);
    if (!s) continue;
    // The time keeps growing past the length, even for loops. Exit times above 1 depend on that;
    // WritePose does the wrapping.
    r.time += dt * s->speed;
    if (r.previous >= 0) {
      const AnimatorState& p =
          controller_->layers[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(r.previous)];
      r.previousTime += dt * p.speed;
      // With fadeIn 0.15 and dt 0.03 the blend grows by 0.2 a frame and is full after about five.
      // At 1 the previous state is forgotten.
      r.blend = s->fadeIn > 0 ? std::min(1.0f, r.blend + dt / s->fadeIn) : 1.0f;
      if (r.blend >= 1) r.previous = -1;
    }
    // Runs after the time has moved, so exit times see this frame's time. A state entered here is
    // posed at time 0 and first advances in the next frame.
    FollowTransitions(l);
  }
}

void Animator::WritePose(float deltaTime) {
  if (!controller_ || !controller_->pose || !isAttached()) return;
  AnimatorPose pose(*this, ScaledDelta(deltaTime));
  // At 5 seconds with length 2, a loop gives 1 and a single play holds at 2. The length check also
  // keeps fmod from dividing by zero.
  auto clipTime = [](const AnimatorState& s, float t) {
    if (s.length <= 0) return 0.0f;
    return s.loop ? std::fmod(t, s.length) : std::min(t, s.length);
  };
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRuntime& r = layers_[static_cast<std::size_t>(l)];
    const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(l)];
    AnimatorLayerPose lp;
    lp.layer = def.name;
    lp.state = StateOf(l);
    lp.weight = r.weight;
    // A layer without a state is still added below, so the pose's layers keep the controller's
    // indices.
    if (lp.state) {
      lp.time = clipTime(*lp.state, r.time);
      lp.normalizedTime = GetNormalizedTime(l);
    }
    if (r.previous >= 0) {
      lp.previous = &def.states[static_cast<std::size_t>(r.previous)];
      lp.previousTime = clipTime(*lp.previous, r.previousTime);
      lp.blend = r.blend;
    }
    pose.layers.push_back(lp);
  }
  controller_->pose(pose, transform());
}

bool Animator::BonesAreRead() const {
  if (!isAttached()) return false;
  const GameObject& self = gameObject();
  const std::uint64_t version = self.scene().HierarchyVersion<Collider>();
  // The hierarchy is walked again only when the version differs from the stored one. Whether a
  // collider is enabled and active is not cached but tested on each call below.
  if (readers_.version != version) {
    readers_.colliders.clear();
    for (Collider* c : self.GetComponentsInChildren<Collider>(true))
      if (&c->gameObject() != &self) readers_.colliders.emplace_back(c);
    readers_.version = version;
  }
  return std::any_of(readers_.colliders.begin(), readers_.colliders.end(),
                     [](const Ref<Collider>& c) { return c && c->enabled && c->gameObject().activeInHierarchy(); });
}

// A slot is matched by the address and length of the name, not by its text, so the characters must
// stay in place and unchanged between calls. A failed search stores null and is repeated next
// time.
Transform* Animator::FindBone(std::size_t slot, std::string_view name) const {
  if (slot >= bones_.slots.size()) bones_.slots.resize(slot + 1);
  BoneCache::Slot& s = bones_.slots[slot];
  // The same characters as last time (a driver's constant name): the same bone.
  if (s.name == name.data() && s.size == name.size())
    if (Transform* t = s.transform.get()) return t;
  Transform* t = FindBone(name);
  s = {name.data(), name.size(), t};
  return t;
}

Transform* Animator::FindBone(std::string_view name) const {
  if (!isAttached()) return nullptr;
  std::vector<BoneCache::Bone>& known = bones_.bones;
  BoneCache::Bone* slot = nullptr;
  // Goes once round the list from next: with five bones and next at 3 the order is 3, 4, 0, 1, 2.
  for (std::size_t n = 0, i = bones_.next; n < known.size(); ++n, ++i) {
    // Also covers a next that points past the end, after the last bone was found or after Rebind
    // emptied the list.
    if (i >= known.size()) i = 0;
    if (known[i].name != name) continue;
    bones_.next = i + 1;
    if (Transform* t = known[i].transform.get()) return t;
    slot = &known[i];  // gone: look again below
    break;
  }
  // A depth-first search that starts with the animator's own transform, so that one can match too.
  // A name that is not found is not remembered, and each further request walks the whole hierarchy
  // again.
  std::vector<Transform*> stack{&transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name == name) {
      if (slot)
        slot->transform = t;
      else
        known.push_back({std::string(name), t});
      return t;
    }
    // Pushed in reverse so the first child is popped first; among bones of the same name, the
    // first in hierarchy order wins.
    const auto& kids = t->children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(*k);
  }
  return nullptr;
}

// The controller name and the states are passed as local copies, so only speed is tied to a
// member.
void Animator::Fields(FieldVisitor& v) {
  std::string controllerName = controller_ ? controller_->name : "";
  v.Field("controller", controllerName);
  v.Field("speed", speed);
  std::vector<std::string> states;
  for (int l = 0; l < layerCount(); ++l) states.push_back(GetCurrentStateName(l));
  v.Field("states", states);
}

}  // namespace engine
