#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
struct Sprite;
}  // namespace engine

class VornBox;

// Filling a box, the same for a delivery and for a restored record: goods go
// into a small box's slots, a piece of furniture into a big box.
class BoxPacking {
 public:
  BoxPacking() = delete;

  static constexpr float kPackedScale = 0.37f;

  // A copy of box (a template), named like it, inactive until filled.
  static VornBox& NewBox(engine::Scene& scene, const engine::GameObject& box);
  // A copy of the good model in slot, a saleable good at price, with its
  // colliders switched off while it is packed (whoever takes it out switches
  // them on again); false when the box has no such slot.
  static bool PutGood(VornBox& box, int slot, const engine::GameObject& model, const std::string& name,
                      const engine::Sprite& icon, float price);
  // A copy of the furniture model, unparented and hidden once the box starts;
  // the box's label shows icon.
  static void PutFurniture(VornBox& box, const engine::GameObject& model, const engine::Sprite& icon);
};
