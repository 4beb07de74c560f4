#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to what its content asks for (a list's content
// growing with its rows, a label growing with its text).
class ContentSizeFitter : public Behaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fields(FieldVisitor& v) override {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
  }
};

}  // namespace engine::ui
