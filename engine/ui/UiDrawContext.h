#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace engine::ui {

class GlyphCache;

// What a graphic needs to put its quads into the frame's draw list.
struct UiDrawContext {
  DrawList2D* list = nullptr;
  Rect screenRect;               // the graphic's rectangle, window pixels
  Rect clip{0, 0, 1e9f, 1e9f};   // masks of the parents, window pixels
  Vector2 pixelScale{1, 1};      // window pixels per local unit
  GlyphCache* glyphs = nullptr;  // null when no font could be loaded
  float time = 0;                // unscaled seconds, for blinking carets
};

}  // namespace engine::ui
