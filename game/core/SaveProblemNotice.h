#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
struct PrefWriteStatus;
namespace ui {
class Text;
}
}  // namespace engine

// Tells the player, in a notice that stays until dismissed, when progress
// cannot be written to the save. The store keeps every change in memory and
// tries again at each frame's commit; the notice shows again for a later
// failure once writing has worked in between.
class SaveProblemNotice : public engine::Behaviour {
 public:
  engine::GameObject* Panel = nullptr;
  engine::ui::Text* Message = nullptr;

  void LateUpdate() override;
  // The notice's own close button.
  void Dismiss();

  // "无法保存进度：" and the reason in the player's words.
  static std::string TextFor(const engine::PrefWriteStatus& status);

  void Fields(engine::FieldVisitor& f) override;

 private:
  bool told_ = false;  // shown (or dismissed) for the failure going on
};
