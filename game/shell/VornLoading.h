#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// The loading scene: after 3 seconds the scene with build index 1 follows.
class VornLoading : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 3;

  void Start() override;
  // Seconds since the routine began, for the loading screen's progress bar.
  float elapsed() const;

 private:
  engine::Coroutine Loading();
  float startedAt_ = -1;
};
