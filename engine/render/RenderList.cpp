/*
 * Turns mesh renderers into culled, sorted and batched draw lists for one frame. Build reduces
 * each renderer to a bounding sphere, tests it against the camera and light planes, and files its
 * submeshes as items for the opaque, transparent, outline and shadow passes. The sorts then bring
 * like items together so that Emit can merge neighbours into batches. All passes share one
 * instance array, and each batch holds a range of it. Info keeps validity and bounds between
 * frames.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// A point p is on the inner side when Dot(n, p) + d >= 0.
struct Plane {
  Vector3 n;
  float d;
};
using Frustum = std::array<Plane, 6>;

// The six clip planes of a view-projection matrix (OpenGL clip space).
Frustum PlanesOf(const Matrix4x4& m) {
  // The matrix is indexed column first, so a row takes one element from each column.
  auto row = [&](int r) { return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  const std::array<float, 4>* rows[3] = {&r0, &r1, &r2};
  for (int i = 0; i < 3; ++i)
    for (int sign = 0; sign < 2; ++sign) {
      const auto& r = *rows[i];
      // Clip space keeps -w <= x <= w, so row 3 plus row i bounds one side and row 3 minus row i
      // the other. An identity matrix gives x + 1 >= 0 and -x + 1 >= 0.
      const float s = sign == 0 ? 1.0f : -1.0f;
      Plane p{{r3[0] + s * r[0], r3[1] + s * r[1], r3[2] + s * r[2]}, r3[3] + s * r[3]};
      const float len = p.n.magnitude();
      // Unit normals turn the plane equation into a distance that can be compared with a radius.
      if (len > 1e-12f) {
        p.n /= len;
        p.d /= len;
      }
      f[static_cast<std::size_t>(i * 2 + sign)] = p;
    }
  return f;
}

// Rejects a sphere only when it lies wholly behind one plane, so some just outside a corner still
// pass. At distance -2, radius 1 is culled and radius 2 is kept.
bool SphereVisible(const Frustum& f, Vector3 c, float radius) {
  for (const Plane& p : f)
    if (Vector3::Dot(p.n, c) + p.d < -radius) return false;
  return true;
}

// The sign of the determinant: scale (-1, 1, 1) mirrors, while (-1, -1, 1) is only a rotation.
bool Mirrors(const Matrix4x4& m) {
  const Vector3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]},
      z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Vector3::Dot(Vector3::Cross(x, y), z) < 0;
}

// Compares squared column lengths, so one root is enough: scale (1, 2, 3) gives 1, 4, 9 and
// returns 3.
float MaxScale(const Matrix4x4& m) {
  auto len2 = [&](int c) { return m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]; };
  return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

const Material& DefaultMaterial() {
  static const Material white;
  return white;
}

}  // namespace

// Validates again only when the owner or version changes, so a broken mesh is logged once per
// version, not every frame.
const RenderList::MeshInfo& RenderList::Info(const std::shared_ptr<const Mesh>& mesh, Log& log) {
  MeshInfo& info = infos_[mesh.get()];
  // A freed mesh's address can come back for a new one: the weak owner tells them apart.
  if (info.owner.lock() != mesh || info.version != mesh->version()) {
    info.owner = mesh;
    info.version = mesh->version();
    std::string why;
    info.valid = mesh->Validate(&why) && !mesh->positions.empty();
    if (!info.valid && !why.empty()) log.Error("not drawn: " + why);
    info.bounds = mesh->ComputeBounds();
  }
  return info;
}

void RenderList::Build(const std::vector<MeshRenderer*>& list, const FrameView& view, int outlineLayer, Log& log) {
  instances.clear();
  opaque.clear();
  transparent.clear();
  outline.clear();
  shadow.clear();
  meshes.clear();
  textures.clear();
  worlds_.clear();
  opaqueItems_.clear();
  transparentItems_.clear();
  outlineItems_.clear();
  shadowItems_.clear();
  renderers = visible = culled = triangles = 0;

  // Forget meshes that no longer exist now and then.
  if (++builds_ % 300 == 0) std::erase_if(infos_, [](const auto& kv) { return kv.second.owner.expired(); });

  const Frustum camera = PlanesOf(view.viewProjection);
  const Frustum light = PlanesOf(view.lightViewProjection);
  std::unordered_set<const Mesh*> seenMeshes;
  std::unordered_set<const Image*> seenTextures;

  int order = 0;
  for (MeshRenderer* r : list) {
    // Counts skipped entries too, so the number follows the position in the list.
    ++order;
    if (!r->enabled || !r->mesh || !r->gameObject().activeInHierarchy()) continue;
    ++renderers;
    r->mesh->Build();  // a mesh made by code is built when first drawn
    const MeshInfo& info = Info(r->mesh, log);
    if (!info.valid) continue;
    const Matrix4x4 world = r->transform().localToWorldMatrix();
    const Vector3 center = world.MultiplyPoint3x4(info.bounds.center);
    // Extents (1, 2, 2) at a largest scale of 2 give a radius of 3 * 2 = 6.
    const float radius = info.bounds.extents.magnitude() * MaxScale(world);
    const bool inView = SphereVisible(camera, center, radius);
    // Tested apart from the camera, since an object out of view can still throw a shadow into it.
    // At a ratio of 0.02, a caster 50 units away needs a radius of at least 1.
    const bool casts = view.shadows && r->castShadows &&
                       radius >= view.shadowCasterMinRatio * Vector3::Distance(center, view.eye) &&
                       SphereVisible(light, center, radius);
    if (!inView && !casts) {
      ++culled;
      continue;
    }
    if (inView) ++visible;
    // Submeshes share their renderer's matrix by index, which stays valid while worlds_ grows.
    const int w = static_cast<int>(worlds_.size());
    worlds_.push_back(world);
    if (seenMeshes.insert(r->mesh.get()).second) meshes.push_back(r->mesh);
    const float depth = Vector3::Dot(center - view.eye, view.forward);
    const bool outlined = r->gameObject().layer() == outlineLayer;
    const bool mirrored = Mirrors(world);
    for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
      if (r->mesh->submeshes[static_cast<std::size_t>(s)].empty()) continue;
      const Material* found = r->MaterialForSubmesh(s);
      const Material& mat = found ? *found : DefaultMaterial();
      const Image* tex = mat.mainTexture && mat.mainTexture->Paint() ? mat.mainTexture.get() : nullptr;
      if (tex && seenTextures.insert(tex).second) textures.push_back(mat.mainTexture);
      const Item item{r->mesh.get(), s, tex, mirrored, w, order, depth, mat.color, mat.emission()};
      if (inView) {
        (mat.transparent() ? transparentItems_ : opaqueItems_).push_back(item);
        if (outlined) outlineItems_.push_back(item);
        triangles += static_cast<int>(r->mesh->submeshes[static_cast<std::size_t>(s)].size() / 3);
      }
      if (casts && !mat.transparent()) shadowItems_.push_back(item);
    }
  }

  // Must cover every field that Emit compares, or equal items would not end up adjacent. std::less
  // gives unrelated pointers a defined order.
  auto byKey = [](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.texture != b.texture) return std::less<const Image*>()(a.texture, b.texture);
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.order < b.order;
  };
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), byKey);
  std::sort(outlineItems_.begin(), outlineItems_.end(), byKey);
  std::sort(shadowItems_.begin(), shadowItems_.end(), byKey);
  // Blended surfaces far to near, so nearer ones cover farther ones.
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });

  Emit(opaqueItems_, opaque, true);
  Emit(transparentItems_, transparent, true);
  Emit(outlineItems_, outline, false);
  Emit(shadowItems_, shadow, false);
}

// Needs sorted items, as only neighbours merge. With 5 instances stored, items A, A, B give
// batches (first 5, count 2) and (first 7, count 1).
void RenderList::Emit(std::vector<Item>& items, std::vector<DrawBatch>& out, bool byTexture) {
  for (const Item& it : items) {
    const Image* tex = byTexture ? it.texture : nullptr;
    if (out.empty() || out.back().mesh != it.mesh || out.back().submesh != it.submesh || out.back().texture != tex ||
        out.back().mirrored != it.mirrored)
      out.push_back({it.mesh, it.submesh, tex, it.mirrored, static_cast<int>(instances.size()), 0});
    instances.push_back({worlds_[static_cast<std::size_t>(it.world)], it.color, it.emission});
    ++out.back().count;
  }
}

}  // namespace engine
