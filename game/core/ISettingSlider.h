#pragma once

#include "engine/core/Behaviour.h"

// A settings slider as the hub's first launch sees it: Init gives its key
// the default when nothing is stored yet. The settings sliders implement it.
class ISettingSlider : public engine::Behaviour {
 public:
  virtual void Init() = 0;
};
