#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect;

enum class ScrollbarDirection { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

// A scroll position in 0..1 with a handle whose length is the visible part.
// For a vertical list, value 1 is the top. Setting value scrolls the list it
// belongs to.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  Scrollbar() = default;
  // A copy is not linked to the original's list; its own list links it again.
  Scrollbar(const Scrollbar& o)
      : Selectable(o),
        handleRect(o.handleRect),
        direction(o.direction),
        numberOfSteps(o.numberOfSteps),
        onValueChanged(o.onValueChanged),
        value_(o.value_),
        size_(o.size_) {}

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true, true); }
  void SetValueWithoutNotify(float v) { Set(v, false, true); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

  void Fields(FieldVisitor& v) override;

 private:
  friend class ScrollRect;
  void Set(float v, bool notify, bool moveList);
  int AxisIndex() const;
  bool Reversed() const;
  void ValueFromPointer(Vector2 screen);

  float value_ = 1;
  float size_ = 0.2f;
  float grabOffset_ = 0;  // pointer to handle centre, along the axis, pixels
  ScrollRect* list_ = nullptr;
};

}  // namespace engine::ui
