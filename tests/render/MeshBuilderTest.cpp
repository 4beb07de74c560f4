/*
 * Checks the geometry that the mesh builder produces: triangle direction, normals, overall size,
 * composition of several parts and the messages of the validator. A shared helper measures each
 * closed body against its own centre, first for the plain primitives and then for a mirrored part
 * taken out of a composite. The open plane has no inside, so it gets its own check that its
 * triangles face up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Every triangle of a closed convex primitive must face away from its centre
// (clockwise seen from outside) and agree with its vertex normals.
void ExpectOutwardAndConsistent(const Mesh& m, const std::string& what) {
  // An ASSERT here leaves only this helper, and the calling test goes on with its next case. The
  // trace names the body in each failure message.
  SCOPED_TRACE(what);
  std::string why;
  ASSERT_TRUE(m.Validate(&why)) << why;
  ASSERT_GT(m.triangleCount(), 0);
  Bounds used;
  bool first = true;
  for (const auto& s : m.submeshes)
    for (std::uint32_t i : s) {
      // The bounds start at the first vertex in use, so the origin does not slip in. Only indexed
      // vertices count: the mirrored check keeps the positions of both boxes but the triangles of
      // one, and the centre of both would be wrong for it.
      if (first) used = Bounds(m.positions[i], Vector3::zero());
      used.Encapsulate(m.positions[i]);
      first = false;
    }
  const Vector3 centre = used.center;
  int wrong = 0, disagree = 0;
  for (const auto& s : m.submeshes)
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vector3 a = m.positions[s[i]], b = m.positions[s[i + 1]], c = m.positions[s[i + 2]];
      const Vector3 face = Vector3::Cross(b - a, c - a);
      // A triangle with two equal corners has a zero cross product, and the tests for <= 0 below
      // would count it as a fault.
      if (face.sqrMagnitude() < 1e-12f) continue;  // the poles of a sphere
      const Vector3 mid = (a + b + c) / 3.0f;
      // In a convex body the line from the centre to the middle of a face leaves through the front
      // of that face, so the dot product must be positive.
      if (Vector3::Dot(face, mid - centre) <= 0) ++wrong;
      if (Vector3::Dot(face, m.normals[s[i]]) <= 0) ++disagree;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(disagree, 0);
}

}  // namespace

TEST(MeshBuilderTest, PrimitivesAreClosedOutwardAndSized) {
  struct Case {
    const char* name;
    Mesh mesh;
    Vector3 size;
  };
  // A radius of 5 cannot fit into a height of 0.2, yet the size must stay as asked. The capsule's
  // height of 2 includes its round ends.
  const Case cases[] = {
      {"box", MeshBuilder::Box({2, 1, 0.5f}), {2, 1, 0.5f}},
      {"rounded box", MeshBuilder::RoundedBox({1, 2, 1}, 0.2f), {1, 2, 1}},
      {"rounded box with a radius too large", MeshBuilder::RoundedBox({1, 0.2f, 1}, 5), {1, 0.2f, 1}},
      {"cylinder", MeshBuilder::Cylinder(0.5f, 2), {1, 2, 1}},
      {"sphere", MeshBuilder::Sphere(0.5f), {1, 1, 1}},
      {"capsule", MeshBuilder::Capsule(0.5f, 2), {1, 2, 1}},
  };
  for (const Case& c : cases) {
    ExpectOutwardAndConsistent(c.mesh, c.name);
    const Vector3 size = c.mesh.ComputeBounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
  }
  const Mesh plane = MeshBuilder::Plane(4, 2, 3);
  // Three by three cells with two triangles each make 18.
  EXPECT_EQ(plane.triangleCount(), 18);
  for (std::size_t i = 0; i + 2 < plane.submeshes[0].size(); i += 3) {
    const auto& s = plane.submeshes[0];
    const Vector3 f = Vector3::Cross(plane.positions[s[i + 1]] - plane.positions[s[i]],
                                     plane.positions[s[i + 2]] - plane.positions[s[i]]);
    ASSERT_GT(f.y, 0) << "the plane faces up";
  }
}

TEST(MeshBuilderTest, ComposingTransformsColoursAndKeepsFrontsOutsideWhenMirrored) {
  MeshBuilder b;
  b.AddBox({0, 0.5f, 0}, {1, 1, 1}, Color::red());
  // A scale with one negative axis turns clockwise triangles into anticlockwise ones, so the
  // builder has to reverse them to keep the fronts outside.
  b.Append(MeshBuilder::Box(), Vector3(3, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(-1, 1, 1), Color::blue(), 1);
  const Mesh m = b.Build("Composite");
  EXPECT_EQ(m.name, "Composite");
  ASSERT_EQ(m.subMeshCount(), 2);
  // Six sides of two triangles with three indices each make 36.
  EXPECT_EQ(m.submeshes[0].size(), 36u);
  EXPECT_EQ(m.submeshes[1].size(), 36u);
  EXPECT_EQ(m.colors.front(), Color::red());
  EXPECT_EQ(m.colors.back(), Color::blue());
  const Bounds bounds = m.ComputeBounds();
  // The first box spans 0 to 1 in y and the second -0.5 to 0.5, so the minimum comes from the
  // second. Its centre at x = 3 puts the maximum at 3.5.
  EXPECT_NEAR(bounds.min().y, -0.5f, 1e-5f);
  EXPECT_NEAR(bounds.max().x, 3.5f, 1e-5f);

  // The mirrored part alone, checked as a closed convex body.
  Mesh mirrored = m;
  mirrored.submeshes = {m.submeshes[1]};
  ExpectOutwardAndConsistent(mirrored, "mirrored box");
}

TEST(MeshBuilderTest, ValidationNamesTheFault) {
  Mesh m = MeshBuilder::Box();
  m.name = "broken";
  // Three indices are added so that the count still divides by three and 999 is the only fault to
  // report.
  m.submeshes[0].push_back(999);
  m.submeshes[0].push_back(0);
  m.submeshes[0].push_back(1);
  std::string why;
  EXPECT_FALSE(m.Validate(&why));
  EXPECT_NE(why.find("999"), std::string::npos);
  m = MeshBuilder::Box();
  m.colors.resize(3);
  EXPECT_FALSE(m.Validate(&why));
  EXPECT_NE(why.find("colors"), std::string::npos);
}
