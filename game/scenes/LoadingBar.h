#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class VornLoading;

// Fills the loading screen's bar as the loading wait runs out.
class LoadingBar : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> Fill;    // a filled image, horizontal
  engine::Ref<engine::ui::Text> Percent;  // "42%", optional
  engine::Ref<VornLoading> Loading;

  void LateUpdate() override;
  // 0 to 1: the share of the loading wait that has passed.
  float progress() const;

  void Fields(engine::FieldVisitor& f) override;
};
