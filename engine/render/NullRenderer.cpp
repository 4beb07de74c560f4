/*
 * Render only notes the frame size and the engine and counts the frame. The draw list and its
 * counts are made later, when Settle finds a frame still pending, and then kept until the next
 * Render. The engine is held by plain pointer, so it must still exist when the counts are read.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"

namespace engine {

void NullRenderer::Render(Engine& engine) {
  const Screen& s = engine.screen();
  // Rounded to the nearest pixel and kept at 1 or more: 1280 at scale 0.5 gives 640, and a width
  // of 0 gives 1.
  width_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * renderScale())));
  height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * renderScale())));
  unbuilt_ = &engine;
  ++stats_.frame;
}

void NullRenderer::Settle() const {
  if (!unbuilt_) return;
  // Reading the counts does not change what was drawn: the list is the cache of the last frame.
  const_cast<NullRenderer*>(this)->BuildFrame(*unbuilt_);
}

void NullRenderer::BuildFrame(Engine& engine) {
  // Cleared first, so further reads reuse this list.
  unbuilt_ = nullptr;
  FrameView view;
  PrepareFrame(engine, width_, height_, view);
  stats_.sceneDrawCalls = static_cast<int>(list_.opaque.size() + list_.transparent.size());
  stats_.shadowDrawCalls = static_cast<int>(list_.shadow.size());
  stats_.outlineDrawCalls = static_cast<int>(list_.outline.size());
  const DrawList2D* ui = engine.services().Find<DrawList2D>();
  stats_.uiQuads = ui ? static_cast<int>(ui->quads.size()) : 0;
  stats_.uiDrawCalls = 0;
}

bool NullRenderer::CaptureFrame(Image&, std::string* error) {
  if (error)
    *error =
        "no picture to save: the game runs headless. Run it in a window (on a machine without a display: "
        "xvfb-run -a build/vornmart --screenshot FILE)";
  return false;
}

}  // namespace engine
