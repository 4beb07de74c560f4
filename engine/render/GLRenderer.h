#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawList2D;

// The OpenGL 3.3 core backend. The window owns the context; this class only
// needs it current while it draws. Per frame: the sun's shadow map, the 3D
// view at the render scale into an offscreen target (opaque batches, then
// blended surfaces far to near), a mask of the outline layer, a full-window
// pass into the window that scales the view up and draws the outline, and
// the UI quads. The finished frame is then copied back into the 3D view's
// colour target (into one of its own when the render scale is not 1), where
// it stays, so a screenshot can be taken at any time between frames.
class GLRenderer : public Renderer {
 public:
  GLRenderer();
  ~GLRenderer() override;

  bool headless() const override { return false; }

  // Call once the window's context is current; nothing is drawn before.
  // False, with the reason, when the context cannot run the shaders.
  bool AttachContext(std::string* error = nullptr);
  // Frees every GPU object; call while the context is still current.
  void ReleaseContext();
  bool contextAttached() const;
  // Waits until the GPU has finished every command (benchmarks, tests).
  void Finish();
  // "vendor / renderer / version" of the attached context.
  std::string contextDescription() const;

  int shadowMapSize = 2048;
  // Off: Render draws nothing and the last frame drawn stays (a scripted run
  // draws only the frames it looks at).
  bool drawing = true;

  void Render(Engine& engine) override;
  bool CaptureFrame(Image& out, std::string* error = nullptr) override;

 private:
  struct GL;
  struct Frame;
  bool SetUpFrame(Engine& engine, Frame& f);
  void DrawShadowPass(const Frame& f);
  void DrawScenePass(const Frame& f);
  void SetLitUniforms(const Frame& f);
  void DrawOutlineMask();
  void DrawComposite(const Frame& f);
  void DrawUiPass(const DrawList2D* ui, const Frame& f);
  void PresentFrame(const Frame& f);

  std::unique_ptr<GL> gl_;
};

}  // namespace engine
