/*
 * Builds rotations from angles, axes and directions, turns vectors with them, and blends between
 * them. Euler and eulerAngles must keep the same axis order, or angles would not survive a round
 * trip. Since q and -q are the same rotation, the blending and angle code works with the sign that
 * gives the shorter way. RotateTowards measures with Angle and steps with Slerp, which hands
 * nearly equal rotations to Lerp.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float h = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {

// AngleAxis about an axis that is already of unit length. The zero parts are
// still multiplied by the sine, so that their signs come out as AngleAxis's do.
Quaternion AboutUnitAxis(float deg, float ax, float ay, float az) {
  const float h = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {ax * s, ay * s, az * s, std::cos(h)};
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
  return AboutUnitAxis(yDeg, 0, 1, 0) * AboutUnitAxis(xDeg, 1, 0, 0) * AboutUnitAxis(zDeg, 0, 0, 1);
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  // A near-zero quaternion has no direction to keep, and dividing by its length would blow up.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Rotates without building a matrix and expects a unit quaternion. For 90 degrees about Y and v =
// (0, 0, 1), t is (1.414, 0, 0); t * w adds (1, 0, 0) and the last cross product adds (0, 0, -1),
// giving (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
  // Matrix entries of R = Ry * Rx * Rz; m12 = -sin(x).
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float ex, ey, ez;
  // Near a pitch of 90 degrees either way, both arguments of each atan2 below shrink towards zero,
  // and yaw and roll can no longer be told apart.
  if (std::fabs(m12) < 0.999999f) {
    ex = std::asin(-m12);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the roll into yaw.
    ex = m12 < 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // At pitch 90 only yaw minus roll matters: pitch 90, yaw 50, roll 20 comes back as 90, 30, 0.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
          Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // An up parallel to forward gives no right vector, so another axis stands in: world up, or world
  // forward when looking almost straight up or down.
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
  r = r.normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  // The branches pick a component large enough to divide by. A half turn about Y has trace -1 and
  // lands in the u.y branch, where s is 4 and y is 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  const float d = Vector3::Dot(a, b);
  // Opposite vectors leave both the cross product and 1 + d near zero, so a half turn about a
  // perpendicular axis is used; the second choice covers vectors along X.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Normalizing (sin, 1 + cos) of the full angle yields the half-angle sine and cosine without
  // trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                    a.w + (b.w * sign - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to equal, sin(theta) approaches zero and the weights would lose precision.
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The cap keeps rounding from pushing acos out of its domain.
  const float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Angle reports tiny differences as exactly 0, so this both snaps to the target and avoids
  // dividing by zero. Otherwise, 30 degrees allowed out of 90 gives a Slerp t of one third.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace engine
