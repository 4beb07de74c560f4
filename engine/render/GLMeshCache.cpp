/*
 * Keeps one GPU copy per mesh in a map keyed by the mesh's raw address, with a weak pointer and a
 * version number to tell whether an entry is still current. Upload creates or refills an entry,
 * and Find only looks one up, so a mesh must be uploaded before it is drawn. Sweep and Release
 * give entries back through Free. Every function that creates or deletes GL objects needs the
 * context current.
 */
#include "engine/render/GLMeshCache.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/RenderList.h"

namespace engine {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct Vertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

}  // namespace

// The returned pointer survives later inserts, since unordered_map nodes do not move, but ends
// when Sweep or Release drops the entry.
const GLMesh* GLMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GLMesh& g = meshes_[mesh.get()];
  if (g.vao && g.owner.lock() == mesh && g.version == mesh->version()) return &g;
  if (g.owner.lock() != mesh) Free(g);  // a new mesh at a freed mesh's address

  std::vector<Vertex> vertices(mesh->positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const Vector3 p = mesh->positions[i];
    // Missing attributes get defaults per vertex, so shorter normal, colour or uv arrays never
    // shift later vertices.
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
    const Vector2 t = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2::zero();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {t.x, t.y}};
  }
  std::vector<std::uint32_t> indices;
  g.submeshes.clear();
  for (const auto& s : mesh->submeshes) {
    // Ranges count indices, not bytes: submeshes of 6 and 3 indices become {0, 6} and {6, 3}.
    g.submeshes.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(s.size())});
    indices.insert(indices.end(), s.begin(), s.end());
  }

  // A version change alone keeps the objects and only refills the buffers below.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    // The instance stream; the renderer points these at each batch's slice.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 4; a <= 9; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance), Offset((a - 4) * 16));
      glVertexAttribDivisor(a, 1);
    }
  } else {
    glBindVertexArray(g.vao);
  }
  // The array buffer binding is not part of the vertex array, unlike the index buffer, which came
  // back with it.
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.owner = mesh;
  g.version = mesh->version();
  return &g;
}

const GLMesh* GLMeshCache::Find(const Mesh* mesh) const {
  auto it = meshes_.find(mesh);
  return it == meshes_.end() || !it->second.vao ? nullptr : &it->second;
}

void GLMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An expired owner means the last shared pointer is gone, so the address may be reused.
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GLMeshCache::Free(GLMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  // Zeroed handles make a second Free harmless and send Upload down its creation path.
  m = GLMesh{};
}

void GLMeshCache::Release() {
  for (auto& kv : meshes_) Free(kv.second);
  meshes_.clear();
}

}  // namespace engine
