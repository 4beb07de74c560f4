#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace engine {

class Log;
class MeshRenderer;

// Per-instance data of one drawn submesh, laid out as the GPU reads it.
struct DrawInstance {
  Matrix4x4 model;
  Color color;     // material colour (multiplied with the vertex colours)
  Color emission;  // added after lighting; black unless the material's keyword is on
};

// Consecutive instances that share mesh, submesh and texture: one draw call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Image* texture = nullptr;
  bool mirrored = false;  // a negative scale turns the winding around
  int first = 0;          // into RenderList::instances
  int count = 0;
};

// The camera's and the sun's view of one frame, computed before culling.
struct FrameView {
  Matrix4x4 view, projection, viewProjection;
  Vector3 eye, forward;
  Matrix4x4 lightViewProjection;
  bool shadows = false;  // cull and batch shadow casters too
  // Casters smaller than this fraction of their distance to the eye cast no
  // shadow: a far tin on a shelf would cost a draw but darken a pixel or two.
  float shadowCasterMinRatio = 0.02f;
};

// Turns the scene's mesh renderers into sorted, batched draw lists for one
// frame: frustum culling, grouping by mesh, submesh and texture (colours vary
// per instance, so differently coloured copies still batch), transparent
// surfaces back to front, the outline layer and the shadow casters; mirrored
// copies batch apart because their winding is reversed. Knows no
// graphics API, so the null renderer and the tests use it as well.
class RenderList {
 public:
  void Build(const std::vector<MeshRenderer*>& renderers, const FrameView& view, int outlineLayer, Log& log);

  std::vector<DrawInstance> instances;
  std::vector<DrawBatch> opaque, transparent, outline, shadow;
  // Every mesh and texture drawn this frame, for the GPU caches.
  std::vector<std::shared_ptr<const Mesh>> meshes;
  std::vector<std::shared_ptr<const Image>> textures;
  int renderers = 0, visible = 0, culled = 0, triangles = 0;

  // Mesh bounds and validity, kept between frames (refreshed on a new version).
  struct MeshInfo {
    std::weak_ptr<const Mesh> owner;
    std::uint64_t version = 0;
    Bounds bounds;
    bool valid = false;
  };
  const MeshInfo& Info(const std::shared_ptr<const Mesh>& mesh, Log& log);

 private:
  struct Item {
    const Mesh* mesh;
    int submesh;
    const Image* texture;
    bool mirrored;
    int world;  // index into worlds_
    int order;  // renderer order, for stable results
    float depth;
    Color color, emission;
  };
  void Emit(std::vector<Item>& items, std::vector<DrawBatch>& out, bool byTexture);
  std::unordered_map<const Mesh*, MeshInfo> infos_;
  std::vector<Matrix4x4> worlds_;
  std::vector<Item> opaqueItems_, transparentItems_, outlineItems_, shadowItems_;
  long builds_ = 0;
};

}  // namespace engine
