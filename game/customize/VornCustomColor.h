#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/core/IStoreColor.h"

namespace engine {
class GameObject;
class MeshRenderer;
namespace ui {
class Slider;
}
}  // namespace engine

// The store colour: the editor's three channel sliders and the renderers that
// carry the colour on their second material (their only one when they have one).
class VornCustomColor : public IStoreColor {
 public:
  engine::ui::Slider* ValueR = nullptr;
  engine::ui::Slider* ValueG = nullptr;
  engine::ui::Slider* ValueB = nullptr;
  engine::GameObject* PlayerPanel = nullptr;  // shown again when the editor closes
  engine::GameObject* ComputePanel = nullptr;
  engine::GameObject* WorkCustomizePanel = nullptr;
  std::vector<engine::MeshRenderer*> Renders;

  // While the editor is shown, the store follows the sliders live.
  void LateUpdate() override { SetModeColor(); }
  // Paints the renderers from the sliders (a missing slider: the stored channel).
  void SetModeColor();
  // Closes the editor.
  void BackOriginal();
  // Paints every renderer of Renders in c (alpha forced to 1).
  void ApplyColor(const engine::Color& colour) override;

  void Fields(engine::FieldVisitor& f) override;
};
