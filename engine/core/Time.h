#pragma once

namespace engine {

// Frame and physics-step time, in game seconds.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  // Frames longer than this are cut, so a stall never asks for hundreds of fixed steps.
  static constexpr float kMaximumDeltaTime = 0.3333f;

  float time = 0;       // game time at the start of this frame
  float deltaTime = 0;  // this frame's step; the fixed step while inside FixedUpdate
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = kFixedDeltaTime;
  float fixedTime = 0;
  float timeScale = 1;
  float realtimeSinceStartup = 0;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
