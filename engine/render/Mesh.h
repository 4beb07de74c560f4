#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry in object space. Triangles are wound clockwise seen from
// their front side, as left-handed engines do. Each submesh is a list of
// triangle indices drawn with its own material slot. Optional streams (colors,
// uvs) may be empty; the renderer then uses white and zero. A mesh made by
// code may wait to be built until it is first drawn: its arrays stay empty
// until Build() runs its builder.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<std::vector<std::uint32_t>> submeshes;
  std::function<Mesh()> builder;  // makes the arrays of a mesh that waits for them

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int subMeshCount() const { return static_cast<int>(submeshes.size()); }
  int triangleCount() const;

  // Smooth normals from the triangles (area weighted, shared vertices averaged).
  void RecalculateNormals();
  Bounds ComputeBounds() const;
  // False, with a reason, when a stream has the wrong length or an index is out of range.
  bool Validate(std::string* why = nullptr) const;

  // Builds a mesh that waits for its builder (once); true when it has vertices.
  bool Build();

  // Bump after editing the arrays in place, so the GPU copy is refreshed.
  void Touch() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  std::uint64_t version_ = 0;
};

}  // namespace engine
