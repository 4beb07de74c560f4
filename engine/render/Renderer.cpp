/*
 * Keeps lists of the scene's mesh renderers, cameras and lights, and uses them to set up a frame.
 * BeginFrame scans the scene once, and add and remove notices keep the lists current. A backend
 * calls PrepareFrame, which picks the camera and sun, fills the FrameView, has the RenderList
 * build its batches and copies the counts into stats_. The lists hold plain pointers, so a
 * component must be reported as removed before it is destroyed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"

namespace engine {

void Renderer::SetRenderScale(float scale) {
  // A NaN from a damaged setting must not reach the framebuffer sizes.
  if (!(scale == scale)) scale = 1.0f;
  renderScale_ = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

template <class T>
void Renderer::Erase(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

void Renderer::OnComponentAdded(Component& c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
    // A component can arrive twice, by notice and by the scan in BeginFrame, and a second entry
    // would draw it twice.
    if (rendererIndex_.count(r)) return;
    rendererIndex_[r] = renderers_.size();
    renderers_.push_back(r);
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    if (std::find(cameras_.begin(), cameras_.end(), cam) == cameras_.end()) cameras_.push_back(cam);
  } else if (auto* light = dynamic_cast<Light*>(&c)) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
  }
}

void Renderer::OnComponentRemoved(Component& c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
    auto it = rendererIndex_.find(r);
    if (it == rendererIndex_.end()) return;
    const std::size_t i = it->second;
    rendererIndex_.erase(it);
    // Fills the gap with the last entry, so removal needs no shifting but changes the order:
    // taking B from A, B, C, D leaves A, D, C. When the removed entry is last, this step is
    // skipped, or it would put the erased index back.
    if (i + 1 != renderers_.size()) {
      renderers_[i] = renderers_.back();
      rendererIndex_[renderers_[i]] = i;
    }
    renderers_.pop_back();
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    Erase(cameras_, cam);
  } else if (auto* light = dynamic_cast<Light*>(&c)) {
    Erase(lights_, light);
  }
}

void Renderer::BeginFrame(Engine& engine) {
  // Objects built before the renderer was installed were never announced to it.
  if (scanned_) return;
  scanned_ = true;
  for (GameObject* o : engine.scene().objects())
    for (const auto& c : o->components()) OnComponentAdded(*c);
}

// A usable camera tagged MainCamera wins; without one, the first usable camera serves, and null
// means that none is enabled and active.
Camera* Renderer::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Light* Renderer::sun() const {
  for (Light* l : lights_)
    if (l->enabled && l->gameObject().activeInHierarchy()) return l;
  return nullptr;
}

bool Renderer::PrepareFrame(Engine& engine, int width, int height, FrameView& view) {
  if (!scanned_) BeginFrame(engine);
  stats_.sceneWidth = width;
  stats_.sceneHeight = height;
  Camera* cam = mainCamera();
  if (!cam) {
    // Building from no renderers clears the lists, so the previous frame's batches do not linger.
    list_.Build({}, view, kOutlineLayer, engine.log());
    stats_.renderers = stats_.visibleRenderers = stats_.culledRenderers = stats_.triangles = 0;
    stats_.instances = stats_.shadowInstances = 0;
    return false;
  }
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  view.view = cam->worldToCameraMatrix();
  view.projection = cam->projectionMatrix(aspect);
  view.viewProjection = view.projection * view.view;
  view.eye = cam->transform().position();
  view.forward = cam->transform().forward();

  Light* light = sun();
  view.shadows = shadowsEnabled && light && light->shadows && light->intensity > 0;
  if (view.shadows) {
    // An orthographic box along the sun around the part of the view near the
    // camera, its centre snapped to whole shadow texels so edges do not crawl.
    const Quaternion rot = light->transform().rotation();
    const Vector3 dir = rot * Vector3::forward();
    // With shadowDistance 28 the radius is 16.8 and the centre lies 11.2 ahead, so along the view
    // the box covers about 5.6 behind the eye to 28 in front.
    const float radius = shadowDistance * 0.6f;
    const Vector3 center = view.eye + view.forward * (shadowDistance * 0.4f);
    // Up would be nearly parallel to a light from straight above and leave the roll undefined, so
    // forward takes its place.
    const Quaternion lightRot =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    Vector3 local = Quaternion::Inverse(lightRot) * center;
    const float texel = 2 * radius / 2048.0f;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vector3 snapped = lightRot * local;
    // Pulls the light's eye back past the box, so casters between the box and the sun stay in
    // range; at radius 16.8 it stands 76.8 from the centre and sees 103.6 deep.
    const float back = radius + 60;
    const Matrix4x4 lightView = Matrix4x4::LookAtView(snapped - dir * back, lightRot);
    const Matrix4x4 lightProj = Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.1f, back + radius + 10);
    view.lightViewProjection = lightProj * lightView;
  }
  list_.Build(renderers_, view, kOutlineLayer, engine.log());
  stats_.renderers = list_.renderers;
  stats_.visibleRenderers = list_.visible;
  stats_.culledRenderers = list_.culled;
  stats_.triangles = list_.triangles;
  // Summed from the batches, because list_.instances also holds the outline and shadow entries.
  stats_.instances = 0;
  for (const DrawBatch& b : list_.opaque) stats_.instances += b.count;
  for (const DrawBatch& b : list_.transparent) stats_.instances += b.count;
  stats_.shadowInstances = 0;
  for (const DrawBatch& b : list_.shadow) stats_.shadowInstances += b.count;
  return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
  Image frame;
  if (!CaptureFrame(frame, error)) return false;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) {
    std::error_code ec;
    // The error code keeps this call from throwing; if the folder cannot be made, Save fails and
    // gives the reason.
    std::filesystem::create_directories(p.parent_path(), ec);
  }
  return PngCodec::Save(path, frame, error);
}

}  // namespace engine
