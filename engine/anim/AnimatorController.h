#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorPose;
class Transform;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// Leaves a state for another one of the same layer. With a parameter, when the
// condition holds (a trigger is consumed when it fires); with hasExitTime, only
// once the state's normalized time has reached exitTime; both may be combined.
struct AnimatorTransition {
  std::string to;
  std::string parameter;  // empty: no condition
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds of the state's clip
  bool loop = true;
  float speed = 1;
  std::string clipName;  // reported by GetCurrentAnimatorClipInfo; empty: the state's name
  float fadeIn = 0.15f;  // seconds over which the pose blends in from the previous state
  std::vector<AnimatorTransition> transitions;

  // Adds "go to next once this state has played through".
  AnimatorState& Then(std::string next) {
    transitions.push_back({std::move(next), "", AnimatorConditionMode::If, 0, true, 1});
    return *this;
  }
  AnimatorState& When(std::string parameter, AnimatorConditionMode mode, float threshold, std::string to) {
    transitions.push_back({std::move(to), std::move(parameter), mode, threshold, false, 1});
    return *this;
  }
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state

  AnimatorState& AddState(std::string stateName, float length, bool loop = true) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
  }
  int StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
  }
};

// Writes the pose of an animated object: given the state of every layer, the
// parameters and the layer weights, it moves the real child transforms of
// root. Supplied by whoever builds the character or prop. It depends on
// nothing but what it is given (no memory of earlier frames): a frame whose
// pose nobody reads may skip it (AnimationSystem::SetUnreadPoses).
using PoseDriver = std::function<void(const AnimatorPose&, Transform& root)>;

// What an Animator plays: layers of states, parameters and the pose function.
// Shared between all animators of one kind of object (std::shared_ptr<const>).
// The references the Add* helpers return last until the next Add to the same list.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  PoseDriver pose;

  AnimatorLayer& AddLayer(std::string layerName, float weight = 1) {
    AnimatorLayer l;
    l.name = std::move(layerName);
    l.defaultWeight = weight;
    layers.push_back(std::move(l));
    return layers.back();
  }
  AnimatorController& AddParameter(std::string parameterName, AnimatorParameterType type, float defaultValue = 0) {
    AnimatorParameter p;
    p.name = std::move(parameterName);
    p.type = type;
    p.defaultFloat = defaultValue;
    p.defaultInt = static_cast<int>(defaultValue);
    p.defaultBool = defaultValue != 0;
    parameters.push_back(std::move(p));
    return *this;
  }
  int ParameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
