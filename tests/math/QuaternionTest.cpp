/*
 * Pins the rotation and matrix conventions by turning known vectors and comparing the results
 * component by component. Rotations are judged by what they do to a vector or by the angles read
 * back, so the sign of the quaternion itself does not matter.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Yaw 90 turns forward into right (left-handed, +Y up).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // Pitch 90 turns forward into down.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // Z first, then X, then Y: (90, 90, 0) applied to up.
  const Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3::up();
  // Pitch takes up to forward and yaw then takes that to right. In the reverse order yaw would
  // leave up alone and the result would be forward, so the check tells the two orders apart.
  const Vector3 expected = Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::up());
  ExpectNear(v, expected);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}}, {{0, 450, 0}, {0, 90, 0}},
  };
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-2f);
}

TEST(Quaternion, LookRotationFacesTheDirection) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0.2f, -0.9f, 0.1f}};
  for (Vector3 d : dirs) ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
  // Up stays as close to +Y as it can.
  EXPECT_GT((Quaternion::LookRotation({1, 0, 0}) * Vector3::up()).y, 0.99f);
}

TEST(Quaternion, SlerpAndLerpTakeTheShortArc) {
  const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
  // 10 and 350 are 20 degrees apart through 0 but 340 through 180, so halfway has to be 0 and not
  // 180.
  ExpectNear(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 0, 0}, 1e-2f);
  const Vector3 e = Quaternion::Lerp(a, b, 0.5f).eulerAngles();
  // Rounding may leave the yaw a hair below 0, which reads back as almost 360, so both ends of the
  // range pass.
  EXPECT_TRUE(e.y < 0.1f || e.y > 359.9f);
}

TEST(Matrix4x4, InverseOfTrsUndoesIt) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipEnds) {
  const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
  // Points ahead have positive z here: the near plane at 0.1 maps to -1, the far plane at 100 to
  // 1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.1f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
}
