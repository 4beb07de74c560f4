/*
 * Pins the gallery's four blocks anew on each LateUpdate, so a resized canvas is followed without
 * any event.
 */
#include "engine/ui/WidgetGalleryLayout.h"

namespace engine::ui {

namespace {

void Place(RectTransform* r, Vector2 anchor, Vector2 pos) {
  if (!r) return;
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = pos;
}

}  // namespace

void WidgetGalleryLayout::LateUpdate() {
  if (!canvas) return;
  // The three columns need about 1750 canvas units side by side.
  const bool tall = canvas->rect().width < 1750;
  if (tall) {
    Place(controls.get(), {0, 1}, {300, -640});
    Place(actions.get(), {1, 1}, {-260, -570});
    Place(swatches.get(), {1, 1}, {-260, -850});
    Place(list.get(), {0.5f, 1}, {0, -1260});
  } else {
    // Same values as in BuildWidgetGallery; keep the two in step. A width of exactly 1750 lands
    // here.
    Place(controls.get(), {0, 1}, {320, -405});
    Place(actions.get(), {1, 0.5f}, {-280, 90});
    Place(swatches.get(), {1, 0.5f}, {-280, -190});
    Place(list.get(), {0.5f, 0.5f}, {0, -120});
  }
}

}  // namespace engine::ui
