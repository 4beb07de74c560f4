#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;

// The rendering service: draws the scene's mesh renderers from the main
// camera, lit by the sun, then the UI's DrawList2D on top. Two backends: the
// OpenGL one for a window, the null one for headless runs. Both track the
// scene's renderers, cameras and lights and build the same batched draw list,
// so headless runs report the same counts (the null one only when asked).
class Renderer : public EngineSystem {
 public:
  static constexpr int kOutlineLayer = 21;
  static constexpr float kMinRenderScale = 0.5f;
  static constexpr float kMaxRenderScale = 1.5f;

  virtual bool headless() const = 0;

  // The 3D view is drawn at this fraction of the window and scaled up (the
  // UI is always drawn at full size). Clamped to 0.5..1.5.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);

  Color outlineColor = Color(1.0f, 0.78f, 0.1f, 1);
  float outlineWidth = 3;      // window pixels
  bool shadowsEnabled = true;  // the sun's shadow map
  float shadowDistance = 28;   // world units in front of the camera that receive shadows

  // The last drawn frame (3D view and UI), rows from the top, alpha 255.
  virtual bool CaptureFrame(Image& out, std::string* error = nullptr) = 0;
  // The last drawn frame as a PNG file; creates the folder if needed.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  // The last frame's counts and draw list.
  const RenderStats& stats() const {
    Settle();
    return stats_;
  }
  const RenderList& drawList() const {
    Settle();
    return list_;
  }
  const std::vector<MeshRenderer*>& meshRenderers() const { return renderers_; }
  Camera* mainCamera() const;
  Light* sun() const;

  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void BeginFrame(Engine& engine) override;
  // Draws after every other system, the UI included.
  int order() const override { return 1000; }

 protected:
  // Culls and batches the scene for a view of width x height pixels; false
  // when there is no camera.
  bool PrepareFrame(Engine& engine, int width, int height, FrameView& view);
  // A backend that draws nothing works the last frame's list out only when
  // its counts or its list are read.
  virtual void Settle() const {}

  RenderStats stats_;
  RenderList list_;

 private:
  template <class T>
  static void Erase(std::vector<T*>& v, T* item);
  std::vector<MeshRenderer*> renderers_;
  std::unordered_map<const MeshRenderer*, std::size_t> rendererIndex_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  float renderScale_ = 1.0f;
  bool scanned_ = false;
};

}  // namespace engine
