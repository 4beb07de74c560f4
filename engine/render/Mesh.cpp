/*
 * Derives data from a mesh's arrays (triangle count, normals, bounds), checks that they agree, and
 * fills them from a deferred builder. Build has to run before the other methods say anything
 * useful about a waiting mesh. The methods that change the arrays end with Touch, so a copy keyed
 * on the version is seen as stale.
 */
#include "engine/render/Mesh.h"

namespace engine {

int Mesh::triangleCount() const {
  std::size_t n = 0;
  for (const auto& s : submeshes) n += s.size() / 3;
  return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3::zero());
  for (const auto& s : submeshes)
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      // A triangle with a bad index is skipped rather than read out of range; Validate is what
      // reports it.
      if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
      // Clockwise seen from the front: this cross product points out of the front face.
      const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
      // The cross product is left unnormalized, its length being twice the triangle's area: a
      // triangle of area 2 adds a vector of length 4, one of area 0.5 a vector of length 1.
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (Vector3& n : normals) n = n.normalized();
  Touch();
}

Bounds Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

bool Mesh::Validate(std::string* why) const {
  auto fail = [&](const std::string& reason) {
    if (why) *why = "mesh \"" + name + "\": " + reason;
    return false;
  };
  const std::size_t n = positions.size();
  if (normals.size() != n) return fail("normals do not match the vertex count");
  if (!colors.empty() && colors.size() != n) return fail("colors do not match the vertex count");
  if (!uvs.empty() && uvs.size() != n) return fail("uvs do not match the vertex count");
  for (const auto& s : submeshes) {
    if (s.size() % 3 != 0) return fail("a submesh index count is not a multiple of 3");
    for (std::uint32_t i : s)
      if (i >= n) return fail("index " + std::to_string(i) + " is out of range");
  }
  return true;
}

bool Mesh::Build() {
  if (positions.empty() && builder) {
    // The builder is moved out and cleared before it runs, so it runs once even if it throws or
    // returns no vertices.
    const std::function<Mesh()> build = std::move(builder);
    builder = nullptr;
    Mesh made = build();
    positions = std::move(made.positions);
    normals = std::move(made.normals);
    colors = std::move(made.colors);
    uvs = std::move(made.uvs);
    submeshes = std::move(made.submeshes);
    if (name.empty()) name = std::move(made.name);
    // The version of the built mesh is not taken over; this mesh's own count moves on instead.
    Touch();
  }
  return !positions.empty();
}

}  // namespace engine
