#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted, Clamped };

// A scrolling list: content moves inside viewport (which should carry a
// RectMask2D) by drag, wheel or scrollbar, and is kept inside it. Normalized
// positions are 0..1 with vertical 1 at the top, horizontal 0 at the left.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the object's own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 30;  // canvas units per wheel step
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<Vector2> onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) {
    pending_[1] = v;
    Apply(false);
  }
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) {
    pending_[0] = v;
    Apply(false);
  }

  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override { dragging_ = false; }
  void OnScroll(PointerEventData& e) override;

  // After the layout pass placed the list: keeps the content inside the view,
  // applies a requested position and updates the scrollbars. True when the
  // content moved (the pass then places it again).
  bool AfterLayout();

  void Fields(FieldVisitor& v) override;

 private:
  friend class Scrollbar;
  void OnScrollbarMoved(const Scrollbar& bar, float value);
  RectTransform* View() const;
  bool Apply(bool consumePending);
  float Normalized(int axis) const;

  std::optional<float> pending_[2];
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  bool dragging_ = false;
  Vector2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
