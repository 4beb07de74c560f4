#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Headless rendering: builds the same culled, batched draw list as the OpenGL
// backend (so the counts are real) but draws nothing and has no pictures.
class NullRenderer : public Renderer {
 public:
  bool headless() const override { return true; }
  void Render(Engine& engine) override;
  bool CaptureFrame(Image& out, std::string* error = nullptr) override;
};

}  // namespace engine
