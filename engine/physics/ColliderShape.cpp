/*
 * Geometric queries on one world-space solid: containment, nearest point, ray hits and overlaps.
 * Boxes are handled by moving the query into their own space or by separating axes; spheres and
 * capsules share one path as a segment thickened by a radius, a sphere's segment having no length.
 * Distance rests on ClosestPoint, and the box-against-segment overlap rests on Distance in turn.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vector3 AxisVector(int axis) { return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up()); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A segment without length, as every sphere has, would divide by zero below.
  if (len2 < 1e-12f) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// Squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistance2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  // The nearest points are p1 + d1 * s and p2 + d2 * t with s and t held to 0..1; segments shrunk
  // to points are handled first to avoid dividing by their zero length.
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  constexpr float kEps = 1e-12f;
  if (a <= kEps && e <= kEps) return r.sqrMagnitude();
  if (a <= kEps) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kEps) {
      s = Mathf::Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments the denominator vanishes and any s will serve as a start, so 0 is
      // taken and t settles the rest.
      s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // t fell off the end of the second segment: pin it to that end and find the s nearest to it
      // again.
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Needs d of unit length, as the quadratic drops its leading factor. From z = -5 along +z at a
// unit sphere in the origin, b is -5, cc 24 and h 1, so t is 4. Only the nearer root counts; a
// negative one is refused.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  const Vector3 oc = o - c;
  const float b = Vector3::Dot(oc, d);
  const float cc = oc.sqrMagnitude() - r * r;
  const float h = b * b - cc;
  if (h < 0) return false;
  t = -b - std::sqrt(h);
  return t >= 0;
}

// Box-against-box separating axis test on the 15 candidate axes.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  const Vector3 au[3] = {a.rotation * Vector3::right(), a.rotation * Vector3::up(), a.rotation * Vector3::forward()};
  const Vector3 bu[3] = {b.rotation * Vector3::right(), b.rotation * Vector3::up(), b.rotation * Vector3::forward()};
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float r[3][3], absR[3][3];
  // The epsilon keeps nearly parallel edges from producing a false separating axis.
  constexpr float kEps = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The axes of b expressed in the frame of a, which lets the tests below work with plain
      // sums.
      r[i][j] = Vector3::Dot(au[i], bu[j]);
      absR[i][j] = std::fabs(r[i][j]) + kEps;
    }
  const Vector3 tw = b.center - a.center;
  const float t[3] = {Vector3::Dot(tw, au[0]), Vector3::Dot(tw, au[1]), Vector3::Dot(tw, au[2])};
  constexpr float kTouch = 1e-5f;
  for (int i = 0; i < 3; ++i) {
    // The reach of b along an axis of a. Two aligned cubes of half size 0.5 with centres 1.2 apart
    // give 1.2 > 0.5 + 0.5, so they are separate.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb + kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The centre offset carried over to an axis of b.
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j] + kTouch) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // Candidate axis is the cross product of edge i of a and edge j of b. These nine catch boxes
      // that pass edge to edge, which no face axis separates.
      const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb + kTouch) return false;
    }
  }
  return true;
}

// Distance from a segment to a box. The distance to a convex solid is convex
// along the segment, so a ternary search finds its minimum.
float SegmentBoxDistance(const ColliderShape& box, Vector3 a, Vector3 b) {
  if (box.Contains(a) || box.Contains(b)) return 0.0f;
  float lo = 0, hi = 1;
  // Each step keeps two thirds of the range, so about 40 reach 1e-7; the cap of 60 ends the search
  // should rounding stall it.
  for (int i = 0; i < 60 && hi - lo > 1e-7f; ++i) {
    const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    // On a tie the minimum lies between the two probes, so dropping the part beyond m2 cannot lose
    // it.
    if (box.Distance(Vector3::LerpUnclamped(a, b, m1)) <= box.Distance(Vector3::LerpUnclamped(a, b, m2)))
      hi = m2;
    else
      lo = m1;
  }
  return box.Distance(Vector3::LerpUnclamped(a, b, (lo + hi) * 0.5f));
}

}  // namespace

// A sphere yields its centre from both ends, which is what lets the shared code treat it as a
// capsule of no length.
Vector3 ColliderShape::SegmentA() const {
  if (kind != Kind::Capsule) return center;
  return center - rotation * AxisVector(axis) * halfSegment;
}

Vector3 ColliderShape::SegmentB() const {
  if (kind != Kind::Capsule) return center;
  return center + rotation * AxisVector(axis) * halfSegment;
}

Bounds ColliderShape::bounds() const {
  Bounds b;
  if (kind == Kind::Box) {
    const Vector3 ax = rotation * Vector3::right() * halfExtents.x;
    const Vector3 ay = rotation * Vector3::up() * halfExtents.y;
    const Vector3 az = rotation * Vector3::forward() * halfExtents.z;
    b.center = center;
    // Each world axis collects the share of all three turned half axes: a cube of half size 1
    // turned 45 degrees about Y reaches about 1.41 along X and Z.
    b.extents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                 std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                 std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return b;
  }
  const Vector3 a = SegmentA(), c = SegmentB(), r{radius, radius, radius};
  b.SetMinMax(Vector3::Min(a, c) - r, Vector3::Max(a, c) + r);
  return b;
}

bool ColliderShape::Contains(Vector3 p) const {
  if (kind == Kind::Box) {
    // Undoing the rotation makes the box axis-aligned. Points on the surface count as inside.
    const Vector3 l = Quaternion::Inverse(rotation) * (p - center);
    return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y && std::fabs(l.z) <= halfExtents.z;
  }
  return (p - ClosestOnSegment(SegmentA(), SegmentB(), p)).sqrMagnitude() <= radius * radius;
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
  if (kind == Kind::Box) {
    const Vector3 l = Quaternion::Inverse(rotation) * (p - center);
    const Vector3 c{std::clamp(l.x, -halfExtents.x, halfExtents.x), std::clamp(l.y, -halfExtents.y, halfExtents.y),
                    std::clamp(l.z, -halfExtents.z, halfExtents.z)};
    return center + rotation * c;
  }
  const Vector3 s = ClosestOnSegment(SegmentA(), SegmentB(), p);
  const Vector3 d = p - s;
  const float len = d.magnitude();
  // Inside, the point itself is returned, so Distance is 0 there; outside, len exceeds the radius
  // and is safe to divide by.
  return len <= radius ? p : s + d * (radius / len);
}

float ColliderShape::Distance(Vector3 p) const { return (p - ClosestPoint(p)).magnitude(); }

bool ColliderShape::Raycast(Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) const {
  // A ray that starts inside reports no hit. Pass dir at unit length: the sphere and capsule
  // formulas depend on it.
  if (Contains(origin)) return false;
  if (kind == Kind::Box) {
    const Quaternion inv = Quaternion::Inverse(rotation);
    const Vector3 o = inv * (origin - center), d = inv * dir;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int hitAxis = -1;
    float hitSign = 0;
    for (int i = 0; i < 3; ++i) {
      const float h = halfExtents[i];
      // Parallel to this pair of faces: the ray misses unless it already runs between them.
      if (std::fabs(d[i]) < 1e-12f) {
        if (o[i] < -h || o[i] > h) return false;
        continue;
      }
      float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      // The last face plane to be entered is where the ray meets the box, and its normal points
      // against the ray. From x = -5 along +x at half size 1, the x planes give 4 and 6: a hit at
      // 4 with normal -x.
      if (t1 > tmin) {
        tmin = t1;
        hitAxis = i;
        hitSign = d[i] > 0 ? -1.0f : 1.0f;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    // A negative tmin means the box lies behind the origin.
    if (hitAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
    Vector3 n;
    n[hitAxis] = hitSign;
    distance = tmin;
    normal = rotation * n;
    return true;
  }
  const Vector3 a = SegmentA(), b = SegmentB();
  float best = std::numeric_limits<float>::infinity();
  float t = 0;
  if (RaySphere(origin, dir, a, radius, t)) best = std::min(best, t);
  if (kind == Kind::Capsule && RaySphere(origin, dir, b, radius, t)) best = std::min(best, t);
  if (kind == Kind::Capsule) {
    // Side of the cylinder between the caps.
    const Vector3 ba = b - a, oa = origin - a;
    // Coefficients of the hit with an endless cylinder around the segment, scaled by its squared
    // length baba.
    const float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
    const float k2 = baba - bard * bard;
    const float k1 = baba * Vector3::Dot(oa, dir) - baoa * bard;
    const float k0 = baba * oa.sqrMagnitude() - baoa * baoa - radius * radius * baba;
    const float h = k1 * k1 - k2 * k0;
    // A k2 near zero means the ray runs along the axis, where only the caps can be hit first.
    if (baba > 1e-12f && k2 > 1e-9f && h >= 0) {
      t = (-k1 - std::sqrt(h)) / k2;
      // The hit's position along the axis, scaled by baba; outside 0..baba it lies beyond the
      // segment, where the caps decide.
      const float y = baoa + t * bard;
      if (t >= 0 && y >= 0 && y <= baba) best = std::min(best, t);
    }
  }
  if (!(best <= maxDistance)) return false;
  distance = best;
  const Vector3 p = origin + dir * best;
  // The direction away from the nearest axis point suits caps and side alike.
  normal = (p - ClosestOnSegment(a, b, p)).normalized();
  return true;
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
  constexpr float kTouch = 1e-5f;
  const bool boxA = kind == Kind::Box, boxB = o.kind == Kind::Box;
  if (boxA && boxB) return BoxesOverlap(*this, o);
  // The other shape is its segment grown by its radius, so it touches the box when the segment
  // comes within that radius.
  if (boxA) return SegmentBoxDistance(*this, o.SegmentA(), o.SegmentB()) <= o.radius + kTouch;
  if (boxB) return SegmentBoxDistance(o, SegmentA(), SegmentB()) <= radius + kTouch;
  // Compared squared to save a root; kTouch lets shapes in bare contact count as overlapping.
  const float reach = radius + o.radius + kTouch;
  return SegmentSegmentDistance2(SegmentA(), SegmentB(), o.SegmentA(), o.SegmentB()) <= reach * reach;
}

// Wraps the box in a temporary shape whose rotation keeps its default, so it goes through the same
// tests as Overlaps.
bool ColliderShape::OverlapsBox(Vector3 boxCenter, Vector3 boxHalfExtents) const {
  ColliderShape box;
  box.kind = Kind::Box;
  box.center = boxCenter;
  box.halfExtents = boxHalfExtents;
  return Overlaps(box);
}

}  // namespace engine
