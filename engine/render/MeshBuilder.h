#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural primitives, each centred on the origin with smooth or flat
// normals and uvs, and a composer that welds transformed, coloured parts into
// one mesh (a shelf unit made of boards, a box with a lid, a customer).
class MeshBuilder {
 public:
  static Mesh Box(Vector3 size = Vector3::one());
  // A box whose edges are rounded with the given radius (clamped to half the
  // smallest side); segments per rounded quarter.
  static Mesh RoundedBox(Vector3 size, float radius, int segments = 3);
  // Along +Y, with caps.
  static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along +Y; height includes both hemispheres (at least 2 * radius).
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
  // In the XZ plane facing +Y.
  static Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);

  // Appends every triangle of part, transformed, into the given submesh; the
  // vertex colours become color times the part's own colours.
  MeshBuilder& Append(const Mesh& part, const Matrix4x4& transform, Color color = Color::white(), int submesh = 0);
  MeshBuilder& Append(const Mesh& part, Vector3 position, Quaternion rotation, Vector3 scale,
                      Color color = Color::white(), int submesh = 0) {
    return Append(part, Matrix4x4::TRS(position, rotation, scale), color, submesh);
  }
  // Shorthand for the common case: an axis-aligned coloured box.
  MeshBuilder& AddBox(Vector3 center, Vector3 size, Color color, int submesh = 0) {
    return Append(Box(size), Matrix4x4::Translate(center), color, submesh);
  }

  int vertexCount() const { return mesh_.vertexCount(); }
  Mesh Build(std::string name = {}) const;
  std::shared_ptr<Mesh> BuildShared(std::string name = {}) const;

 private:
  Mesh mesh_;
};

}  // namespace engine
