#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Headless rendering: draws nothing and has no pictures. Nobody looks at a
// headless frame, so the culled, batched draw list of the OpenGL backend (and
// the counts taken from it) is built only when stats() or drawList() is read,
// for the scene as the last frame left it.
class NullRenderer : public Renderer {
 public:
  bool headless() const override { return true; }
  void Render(Engine& engine) override;
  bool CaptureFrame(Image& out, std::string* error = nullptr) override;

 protected:
  void Settle() const override;

 private:
  void BuildFrame(Engine& engine);
  Engine* unbuilt_ = nullptr;  // the engine whose last frame has no list yet
  int width_ = 1;
  int height_ = 1;
};

}  // namespace engine
