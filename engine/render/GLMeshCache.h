#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// A mesh on the GPU: one interleaved vertex buffer, one index buffer holding
// every submesh, and a vertex array that also reads the per-instance stream.
struct GLMesh {
  std::uint32_t vao = 0, vbo = 0, ibo = 0;
  struct Range {
    std::uint32_t first = 0, count = 0;
  };
  std::vector<Range> submeshes;
  std::weak_ptr<const Mesh> owner;
  std::uint64_t version = 0;
};

// GPU copies of the meshes being drawn, uploaded on first use and again when
// a mesh's version changes; copies of freed meshes are swept.
class GLMeshCache {
 public:
  // The per-instance buffer every vertex array reads attributes 4..9 from.
  void SetInstanceBuffer(std::uint32_t buffer) { instanceBuffer_ = buffer; }
  const GLMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  const GLMesh* Find(const Mesh* mesh) const;
  void Sweep();
  void Release();
  std::size_t size() const { return meshes_.size(); }

 private:
  void Free(GLMesh& m);
  std::unordered_map<const Mesh*, GLMesh> meshes_;
  std::uint32_t instanceBuffer_ = 0;
};

}  // namespace engine
