/*
 * Generates primitive meshes and merges parts into larger ones. Flat-sided shapes go through
 * AddGridFace, which lays a grid over a face and lets a callback place each vertex; round ones go
 * through AddRevolution, which joins rings around the Y axis. The shape functions return a mesh of
 * their own and leave mesh_ alone. Append is what fills mesh_, and Build copies it out.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Leaves the colour stream empty, so generated primitives have no vertex colours until Append
// writes some.
std::uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Cell corners bl, tl, tr, br as seen from the front; clockwise from the front.
void AddQuad(std::vector<std::uint32_t>& tris, std::uint32_t bl, std::uint32_t tl, std::uint32_t tr, std::uint32_t br) {
  tris.insert(tris.end(), {bl, tl, tr, bl, tr, br});
}

// The face frame: u points right and v points up for a viewer outside the
// face looking at it, so that cross(u, v) = -n (left-handed, clockwise front).
void FaceFrame(Vector3 n, Vector3& u, Vector3& v) {
  // The hint must not be parallel to n, or the cross product would vanish; faces along Y therefore
  // use forward. For n = +X this gives u = +Z and v = +Y, for n = +Y it gives u = +X and v = +Z.
  const Vector3 hint = std::fabs(n.y) > 0.9f ? Vector3::forward() : Vector3::up();
  u = Vector3::Cross(hint, -n).normalized();
  v = Vector3::Cross(u, n);
}

const Vector3 kFaceNormals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                 Vector3::down(),  Vector3::forward(), Vector3::back()};

// A grid over one face: coordinates along u and v run from -1 to 1; place()
// maps a face point to a position and normal.
template <class Place>
void AddGridFace(Mesh& m, Vector3 n, const std::vector<float>& cu, const std::vector<float>& cv, Place place) {
  Vector3 u, v;
  FaceFrame(n, u, v);
  // Taken before any vertex is added, so the indices stay right when earlier faces already fill
  // the mesh. Faces never share vertices, which lets each keep its own normals and uvs.
  const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
  const std::size_t nu = cu.size(), nv = cv.size();
  for (std::size_t j = 0; j < nv; ++j)
    for (std::size_t i = 0; i < nu; ++i) {
      Vector3 pos, nor;
      place(n, u * cu[i] + v * cv[j], pos, nor);
      AddVertex(m, pos, nor, {(cu[i] + 1) * 0.5f, (cv[j] + 1) * 0.5f});
    }
  auto at = [&](std::size_t i, std::size_t j) { return base + static_cast<std::uint32_t>(j * nu + i); };
  for (std::size_t j = 0; j + 1 < nv; ++j)
    for (std::size_t i = 0; i + 1 < nu; ++i)
      AddQuad(m.submeshes[0], at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

Mesh Empty(const char* name) {
  Mesh m;
  m.name = name;
  // The helpers write straight into submeshes[0], so it has to exist before they run.
  m.submeshes.resize(1);
  return m;
}

// Rows of a body of revolution about +Y: each row is a ring at height y with
// radius r and the normal's vertical part and radial scale.
struct Row {
  // ny and nr are the sine and cosine of the normal's tilt: 0 and 1 on a cylinder's side, 1 and 0
  // at a sphere's top.
  float y, radius, ny, nr;
};

void AddRevolution(Mesh& m, const std::vector<Row>& rows, int segments) {
  segments = std::max(segments, 3);
  const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
  // The first column is repeated at the full turn, so u can run on to 1 there instead of jumping
  // back to 0 across the last segment.
  const std::uint32_t ringSize = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    const float vCoord = rows.size() > 1 ? 1.0f - static_cast<float>(k) / static_cast<float>(rows.size() - 1) : 0;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      AddVertex(m, {row.radius * c, row.y, row.radius * sn}, Vector3(row.nr * c, row.ny, row.nr * sn).normalized(),
                {static_cast<float>(s) / static_cast<float>(segments), vCoord});
    }
  }
  // Rows go from top to bottom; the angle grows to the viewer's right.
  for (std::uint32_t k = 0; k + 1 < rows.size(); ++k)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // Where a row has radius 0, as at a sphere's pole, its vertices coincide and one triangle of
      // each adjoining quad has no area.
      const std::uint32_t top = base + k * ringSize + s, bottom = base + (k + 1) * ringSize + s;
      AddQuad(m.submeshes[0], bottom, top, top + 1, bottom + 1);
    }
}

void AddCap(Mesh& m, float y, float radius, bool up, int segments) {
  segments = std::max(segments, 3);
  const Vector3 n = up ? Vector3::up() : Vector3::down();
  // The cap gets its own centre and rim vertices because its flat normal differs from that of the
  // side it meets.
  const std::uint32_t center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  auto& t = m.submeshes[0];
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    // Growing angles run counter-clockwise seen from above, so the upper cap reverses the rim
    // order to stay clockwise from its front.
    if (up)
      t.insert(t.end(), {center, first + s + 1, first + s});
    else
      t.insert(t.end(), {center, first + s, first + s + 1});
  }
}

}  // namespace

Mesh MeshBuilder::Box(Vector3 size) {
  Mesh m = Empty("Box");
  const Vector3 h = size * 0.5f;
  const std::vector<float> c = {-1, 1};
  for (Vector3 n : kFaceNormals)
    AddGridFace(m, n, c, c, [&](Vector3 face, Vector3 offset, Vector3& pos, Vector3& nor) {
      // face + offset is a point on the cube from -1 to 1, so for size (2, 4, 6) the corner (1, 1,
      // 1) lands on (1, 2, 3).
      pos = Vector3::Scale(face + offset, h);
      nor = face;
    });
  return m;
}

Mesh MeshBuilder::RoundedBox(Vector3 size, float radius, int segments) {
  const Vector3 h = size * 0.5f;
  // A radius beyond the smallest half extent would turn the inner box inside out. The extents must
  // not be negative, since std::clamp needs ordered bounds.
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (radius <= 1e-5f) {
    Mesh m = Box(size);
    m.name = "RoundedBox";
    return m;
  }
  Mesh m = Empty("RoundedBox");
  segments = std::max(segments, 1);
  const Vector3 inner = h - Vector3::one() * radius;
  // Face coordinates: the rounded band near each edge is subdivided, the flat middle is one cell.
  auto coords = [&](float half) {
    std::vector<float> out;
    // With half = 1, radius = 0.25 and two segments, the list is -1, -0.875, -0.75, 0.75, 0.875,
    // 1.
    const float band = radius / half;
    for (int k = 0; k <= segments; ++k) out.push_back(-1 + band * static_cast<float>(k) / static_cast<float>(segments));
    for (int k = segments; k >= 0; --k) out.push_back(1 - band * static_cast<float>(k) / static_cast<float>(segments));
    // When the radius equals the half extent both bands meet at 0, and the repeated value would
    // make a row of empty cells.
    out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
              out.end());
    return out;
  };
  for (Vector3 n : kFaceNormals) {
    Vector3 u, v;
    FaceFrame(n, u, v);
    // u and v are axis directions that may be negative, so the absolute dot product picks out the
    // matching half extent.
    const float hu = std::fabs(Vector3::Dot(u, h)), hv = std::fabs(Vector3::Dot(v, h));
    AddGridFace(m, n, coords(hu), coords(hv), [&](Vector3 face, Vector3 offset, Vector3& pos, Vector3& nor) {
      const Vector3 p = Vector3::Scale(face + offset, h);
      // The nearest point of the inner box is the centre of the rounding. For half extents of 1
      // and radius 0.25, the corner (1, 1, 1) has its core at 0.75 on each axis and is pulled in
      // to about 0.894, while (0.75, 0.75, 1) stays where it is. Adjoining faces compute the same
      // position and normal along a common edge, so no seam shows.
      const Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                         std::clamp(p.z, -inner.z, inner.z)};
      nor = (p - core).normalized();
      if (nor == Vector3::zero()) nor = face;
      pos = core + nor * radius;
    });
  }
  return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
  Mesh m = Empty("Cylinder");
  const float hy = height * 0.5f;
  AddRevolution(m, {{hy, radius, 0, 1}, {-hy, radius, 0, 1}}, segments);
  AddCap(m, hy, radius, true, segments);
  AddCap(m, -hy, radius, false, segments);
  return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
  Mesh m = Empty("Sphere");
  // A single ring would leave only the two poles and no surface between them.
  rings = std::max(rings, 2);
  std::vector<Row> rows;
  for (int k = 0; k <= rings; ++k) {
    const float lat = kPi * 0.5f - kPi * static_cast<float>(k) / static_cast<float>(rings);
    rows.push_back({radius * std::sin(lat), radius * std::cos(lat), std::sin(lat), std::cos(lat)});
  }
  AddRevolution(m, rows, segments);
  return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
  Mesh m = Empty("Capsule");
  rings = std::max(rings, 1);
  // height includes both hemispheres: height 2 and radius 0.5 give c = 0.5 and a body from -1 to
  // 1. A height below twice the radius gives a sphere, taller than asked.
  const float c = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Row> rows;
  for (int k = 0; k <= rings; ++k) {  // upper hemisphere, pole to equator
    const float lat = kPi * 0.5f * (1 - static_cast<float>(k) / static_cast<float>(rings));
    rows.push_back({c + radius * std::sin(lat), radius * std::cos(lat), std::sin(lat), std::cos(lat)});
  }
  // The equator is listed a second time at -c; the quads between the two equator rows form the
  // straight side.
  for (int k = 0; k <= rings; ++k) {  // lower hemisphere, equator to pole
    const float lat = -kPi * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
    rows.push_back({-c + radius * std::sin(lat), radius * std::cos(lat), std::sin(lat), std::cos(lat)});
  }
  AddRevolution(m, rows, segments);
  return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
  Mesh m = Empty("Plane");
  subdivisions = std::max(subdivisions, 1);
  std::vector<float> c;
  // Four subdivisions give -1, -0.5, 0, 0.5, 1, that is four cells along each side.
  for (int k = 0; k <= subdivisions; ++k)
    c.push_back(-1 + 2 * static_cast<float>(k) / static_cast<float>(subdivisions));
  const Vector3 h{width * 0.5f, 0, depth * 0.5f};
  AddGridFace(m, Vector3::up(), c, c, [&](Vector3, Vector3 offset, Vector3& pos, Vector3& nor) {
    pos = Vector3::Scale(offset, h);
    nor = Vector3::up();
  });
  return m;
}

MeshBuilder& MeshBuilder::Append(const Mesh& part, const Matrix4x4& transform, Color color, int submesh) {
  submesh = std::max(submesh, 0);
  if (mesh_.submeshes.size() <= static_cast<std::size_t>(submesh))
    mesh_.submeshes.resize(static_cast<std::size_t>(submesh) + 1);
  // Normals go through the inverse transpose so that scaled parts keep them perpendicular.
  const Matrix4x4 normalMatrix = transform.inverse().transpose();
  const std::uint32_t base = static_cast<std::uint32_t>(mesh_.positions.size());
  const std::size_t n = part.positions.size();
  // Each vertex adds to all four streams, with defaults for what the part lacks, so their lengths
  // stay equal as parts with different streams are mixed.
  for (std::size_t i = 0; i < n; ++i) {
    mesh_.positions.push_back(transform.MultiplyPoint3x4(part.positions[i]));
    const Vector3 nor = i < part.normals.size() ? part.normals[i] : Vector3::up();
    mesh_.normals.push_back(normalMatrix.MultiplyVector(nor).normalized());
    mesh_.colors.push_back(i < part.colors.size() ? color * part.colors[i] : color);
    mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2::zero());
  }
  // A mirroring transform flips the winding; swap two corners to keep fronts outside.
  const Vector3 x = transform.MultiplyVector(Vector3::right()), y = transform.MultiplyVector(Vector3::up()),
                z = transform.MultiplyVector(Vector3::forward());
  // The sign of the triple product is that of the determinant: a scale of (-1, 1, 1) gives -1, and
  // triangle 0, 1, 2 is stored as 0, 2, 1.
  const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
  auto& dst = mesh_.submeshes[static_cast<std::size_t>(submesh)];
  for (const auto& s : part.submeshes)
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      // Once base is added, an index past the part's end could point at a vertex of a later part,
      // so such triangles are dropped. All submeshes of the part end up in the one chosen slot.
      if (s[i] >= n || s[i + 1] >= n || s[i + 2] >= n) continue;
      dst.push_back(base + s[i]);
      dst.push_back(base + (mirrored ? s[i + 2] : s[i + 1]));
      dst.push_back(base + (mirrored ? s[i + 1] : s[i + 2]));
    }
  return *this;
}

Mesh MeshBuilder::Build(std::string name) const {
  // Works on a copy, so the builder keeps its parts and can be extended and built again.
  Mesh m = mesh_;
  m.name = std::move(name);
  if (m.submeshes.empty()) m.submeshes.resize(1);
  return m;
}

std::shared_ptr<Mesh> MeshBuilder::BuildShared(std::string name) const {
  return std::make_shared<Mesh>(Build(std::move(name)));
}

}  // namespace engine
