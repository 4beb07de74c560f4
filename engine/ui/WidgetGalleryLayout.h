#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Places the widget gallery's blocks for the window's shape: three columns
// side by side on a wide window, two rows on a tall (portrait) one.
class WidgetGalleryLayout : public Behaviour {
 public:
  Ref<RectTransform> canvas, controls, list, actions, swatches;

  void LateUpdate() override;
  void Fields(FieldVisitor& v) override {
    v.Field("canvas", canvas);
    v.Field("controls", controls);
    v.Field("list", list);
    v.Field("actions", actions);
    v.Field("swatches", swatches);
  }
};

}  // namespace engine::ui
