#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// A tab that looks selected while the page it opens is shown: its
// background and label swap colours.
class TabHighlight : public engine::Behaviour {
 public:
  engine::GameObject* Page = nullptr;
  engine::Ref<engine::ui::Image> Back;
  engine::Ref<engine::ui::Text> Label;
  engine::Color BackOn, BackOff, LabelOn, LabelOff;

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
