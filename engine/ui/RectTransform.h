#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

// Where a UI object sits inside its parent's rectangle. Lives next to the
// object's Transform; the UI hierarchy is the Transform hierarchy.
//
// The rectangle's corners follow the anchors (fractions of the parent's
// rectangle) plus sizeDelta; anchoredPosition is the pivot's offset from the
// anchor reference point. All values are in canvas units (the reference
// resolution), so a layout holds on any window. The Transform's localScale
// scales the object and its children about the pivot. Setting the Transform's
// localPosition also works: the UI turns it into anchoredPosition at the next
// layout, as it keeps localPosition equal to the pivot's place relative to
// the parent's pivot.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle around the pivot in this object's own units (x, y = the
  // bottom-left corner relative to the pivot).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The rectangle in window pixels, origin bottom-left.
  Rect screenRect() const;
  // The rectangle in the root canvas's units, origin at the canvas's bottom-left.
  Rect canvasRect() const;
  // Window pixels per local unit along each axis (canvas scale times localScale).
  Vector2 pixelScale() const;
  // A window point in local units relative to the pivot.
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  // rect() and pixelScale() as the last layout pass computed them (cheap; used
  // by the layout itself), or fresh ones before the first pass.
  Rect layoutRect() const { return laidOut_ ? placed_.rect : rect(); }
  Vector2 layoutScale() const { return laidOut_ ? placed_.scale : pixelScale(); }
  bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }

  Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
  Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Resizes along one axis without moving the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors stretched over the whole parent with zero offsets.
  void Stretch();
  // Anchors and pivot at one point of the parent, e.g. (0, 1) for top-left.
  void SetAnchorPoint(Vector2 anchor, Vector2 newPivot);

  RectTransform* parentRect() const;
  // The canvas at the top of this object's UI tree (null outside a canvas).
  Canvas* rootCanvas() const;

  void Fields(FieldVisitor& v) override;

  // Maps local units (relative to the pivot) to window pixels.
  struct Placement {
    Vector2 origin;
    Vector2 scale{1, 1};
    Rect rect;
  };

 private:
  friend class UiLayout;
  friend class LayoutGroup;
  friend class UiSystem;
  friend class Text;
  // The object's UI components (refreshed when its component list changes).
  const UiParts& parts();

  Placement Resolve() const;
  bool IsCanvasRoot() const;
  // The pivot's place relative to the parent's pivot, in parent units.
  Vector2 PivotInParent(const Rect& parent) const;
  // Folds an outside change of localPosition into anchoredPosition and writes
  // the pivot's place back into localPosition.
  void SyncLocalPosition(const Rect& parent);

  Vector2 syncedLocal_;
  UiParts parts_;
  Placement placed_;
  bool laidOut_ = false;
  // Layout scratch filled by the layout pass: min, preferred, flexible sizes.
  float minSize_[2]{};
  float preferredSize_[2]{};
  float flexibleSize_[2]{};
};

}  // namespace engine::ui
