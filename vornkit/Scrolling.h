#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace Vornkit::Enum {

// How a carousel is moved: by its arrows only, or also by swiping it.
enum class TypeScroll : std::int32_t { buttons = 0, gesture = 1 };

}  // namespace Vornkit::Enum

// Turns the children of a UI object into a carousel: the middle item large,
// its two neighbours smaller at the edges, every other item scaled to zero.
// Items are anchored at the carousel's left edge; their x is eased every
// frame, their y is left alone. The arrows must not be children of it.
class Scrolling : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::Button> Left;
  engine::Ref<engine::ui::Button> Right;
  engine::Ref<engine::Transform> ContentContainer;  // this object's transform, once initialised
  Vornkit::Enum::TypeScroll Mode = Vornkit::Enum::TypeScroll::buttons;
  bool PointerDown = false;
  bool StartChecking = false;
  engine::Vector3 NormalScale{1, 1, 1};
  engine::Vector3 MineScale{0.7f, 0.7f, 0.7f};
  engine::Vector2 StartMove;
  std::int32_t CenterChild = 0;
  float Offset = 79.8f;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void ClickLeft();
  void ClickRight();
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  // Waits for the end of the frame, then wires the arrows (or the swipe surface).
  engine::Coroutine Initialise();
  void WireArrows();
  void LayOut(float width, float dt);
  // Eases one item towards its scale and its x.
  static void Ease(engine::Transform& item, engine::Vector3 scale, float x, float dt);
  static void Show(const engine::Ref<engine::ui::Button>& arrow, bool shown);
  int ItemCount() const;
};
