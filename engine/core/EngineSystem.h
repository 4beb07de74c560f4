#pragma once

namespace engine {

class Engine;
class Component;

// A platform service that takes part in the frame (physics, navigation,
// animation, rendering, audio, input, preferences, UI). All hooks are optional;
// systems run in the order they were added to the engine (see order()).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // A component joined or left the live scene (never called for templates).
  virtual void OnComponentAdded(Component&) {}
  virtual void OnComponentRemoved(Component&) {}

  virtual void BeginFrame(Engine&) {}        // before the fixed steps: input
  virtual void FixedStep(Engine&, float) {}  // after FixedUpdate: physics step and its events
  virtual void AfterUpdate(Engine&) {}       // after Update and routines: animation, agents
  virtual void Render(Engine&) {}            // after LateUpdate
  virtual void EndFrame(Engine&) {}          // after end-of-frame routines: durable writes
  virtual void OnSceneLoaded(Engine&) {}     // a scene has just been built

  // Within each hook, systems with a higher order run later; equal orders keep
  // the order they were added in. The renderer uses it to draw after the UI.
  virtual int order() const { return 0; }
};

}  // namespace engine
