#include "game/scenes/hud/ToastLane.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The object's rectangle in canvas units while it shows.
std::optional<engine::Rect> Shown(const engine::Ref<engine::Transform>& t) {
  if (!t || !t->gameObject().activeInHierarchy()) return std::nullopt;
  const auto* rt = t->gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rt) return std::nullopt;
  return rt->canvasRect();
}

// Whether the vertical spans [a0, a1] and [b0, b1] meet.
bool Meet(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

}  // namespace

void ToastLane::LateUpdate() {
  auto* self = gameObject().GetComponent<engine::ui::RectTransform>();
  const engine::Transform* parent = transform().parent();
  const auto* canvas = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!self || !canvas) return;
  const engine::Vector2 size = canvas->rect().size();
  float gap0 = kMargin, gap1 = size.x - kMargin, below = size.y;
  for (const engine::Ref<engine::Transform>& block : TopBlocks) {
    const auto r = Shown(block);
    if (!r) continue;
    if (r->center().x < size.x / 2)
      gap0 = std::max(gap0, r->xMax() + kMargin);
    else
      gap1 = std::min(gap1, r->x - kMargin);
    below = std::min(below, r->y);
  }
  float x0 = kMargin, x1 = size.x - kMargin, top = size.y - kMargin;
  if (gap1 - gap0 >= kMinWidth) {
    x0 = gap0;
    x1 = gap1;
  } else {
    top = below - kMargin;
  }
  // Both are checked against the x span found so far, the banner first: it
  // may push the column down to where the receipt begins.
  if (const auto banner = Shown(Banner);
      banner && Meet(top - kHeight, top, banner->y, banner->yMax()) && banner->x < x1 && banner->xMax() > x0)
    top = banner->y - kMargin;
  if (const auto receipt = Shown(Receipt); receipt && Meet(top - kHeight, top, receipt->y, receipt->yMax()))
    x0 = std::max(x0, receipt->xMax() + kMargin);
  const float width = std::max(0.0f, std::min(kWidth, x1 - x0));
  self->anchorMin = self->anchorMax = {0, 0};
  self->pivot = {0.5f, 1};
  self->anchoredPosition = {(x0 + x1) / 2, top};
  self->sizeDelta = {width, kHeight};
}

void ToastLane::Fields(engine::FieldVisitor& f) {
  f.Field("TopBlocks", TopBlocks);
  f.Field("Banner", Banner);
  f.Field("Receipt", Receipt);
}

}  // namespace game
