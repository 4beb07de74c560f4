/*
 * Runs the same frame preparation as a drawing backend and turns the resulting batch lists into
 * statistics, with no graphics work.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"

namespace engine {

void NullRenderer::Render(Engine& engine) {
  const Screen& s = engine.screen();
  // Rounds to the nearest pixel, so 1280 at scale 0.75 gives 960, and a zero-sized screen still
  // gives a 1 x 1 view.
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * renderScale())));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * renderScale())));
  FrameView view;
  PrepareFrame(engine, w, h, view);
  // The result of PrepareFrame can be ignored: without a camera it empties the lists, and these
  // counts become 0.
  stats_.sceneDrawCalls = static_cast<int>(list_.opaque.size() + list_.transparent.size());
  stats_.shadowDrawCalls = static_cast<int>(list_.shadow.size());
  stats_.outlineDrawCalls = static_cast<int>(list_.outline.size());
  const DrawList2D* ui = engine.services().Find<DrawList2D>();
  stats_.uiQuads = ui ? static_cast<int>(ui->quads.size()) : 0;
  stats_.uiDrawCalls = 0;
  ++stats_.frame;
}

bool NullRenderer::CaptureFrame(Image&, std::string* error) {
  if (error)
    *error =
        "no picture to save: the game runs headless. Run it in a window (on a machine without a display: "
        "xvfb-run -a build/vornmart --screenshot FILE)";
  return false;
}

}  // namespace engine
