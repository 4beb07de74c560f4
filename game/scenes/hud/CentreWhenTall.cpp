/*
 * Checks the window's shape in each LateUpdate, and rewrites the rect's anchors, pivot and
 * position only on the first pass or when the shape flips.
 */
#include "game/scenes/hud/CentreWhenTall.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CentreWhenTall::LateUpdate() {
  auto* rt = gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  const bool tall = engine().screen().height > engine().screen().width;
  // Saved once, before the first write: a later read could pick up the centred values instead.
  if (!placed_) {
    anchorMin_ = rt->anchorMin;
    anchorMax_ = rt->anchorMax;
    pivot_ = rt->pivot;
    position_ = rt->anchoredPosition;
  } else if (tall == tall_) {
    return;
  }
  placed_ = true;
  tall_ = tall;
  if (tall) {
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, position_.y};
  } else {
    rt->anchorMin = anchorMin_;
    rt->anchorMax = anchorMax_;
    rt->pivot = pivot_;
    rt->anchoredPosition = position_;
  }
}

}  // namespace game
