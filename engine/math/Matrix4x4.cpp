/*
 * Builds transform, camera and projection matrices, combines and inverts them, and applies them to
 * points and directions. Vectors are columns, so in a * b the right-hand matrix acts first.
 * LookAtView inverts a TRS, while both projections start from the identity that a new Matrix4x4
 * holds and overwrite only the entries that differ.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Each of the first three columns is the image of one axis, rotated and then stretched by its own
// scale, so scaling acts in local space. r must have unit length, since rotating a vector does not
// normalise it.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  const Vector3 cx = r * Vector3::right() * s.x;
  const Vector3 cy = r * Vector3::up() * s.y;
  const Vector3 cz = r * Vector3::forward() * s.z;
  Matrix4x4 o;
  o.m[0][0] = cx.x, o.m[0][1] = cx.y, o.m[0][2] = cx.z, o.m[0][3] = 0;
  o.m[1][0] = cy.x, o.m[1][1] = cy.y, o.m[1][2] = cy.z, o.m[1][3] = 0;
  o.m[2][0] = cz.x, o.m[2][1] = cz.y, o.m[2][2] = cz.z, o.m[2][3] = 0;
  o.m[3][0] = t.x, o.m[3][1] = t.y, o.m[3][2] = t.z, o.m[3][3] = 1;
  return o;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  // At 90 degrees the half angle is 45 and f is 1, so a point with y = z lands on the top edge.
  const float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 o;
  o.m[0][0] = f / aspect;
  o.m[1][1] = f;
  // View space looks along +Z; clip w = +z.
  o.m[2][2] = (zFar + zNear) / (zFar - zNear);
  o.m[2][3] = 1.0f;
  // At z = zNear this gives clip z = -zNear and w = zNear, so -1 after the divide; zFar gives +1.
  o.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
  o.m[3][3] = 0.0f;
  return o;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 o;
  o.m[0][0] = 2.0f / (right - left);
  o.m[1][1] = 2.0f / (top - bottom);
  o.m[2][2] = 2.0f / (zFar - zNear);
  // The offsets centre the box: left 0 and right 10 give scale 0.2 and offset -1, so x = 10 maps
  // to 1.
  o.m[3][0] = -(right + left) / (right - left);
  o.m[3][1] = -(top + bottom) / (top - bottom);
  o.m[3][2] = -(zFar + zNear) / (zFar - zNear);
  return o;
}

Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Quaternion rotation) {
  return TRS(eye, rotation, Vector3::one()).inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 v = MultiplyPoint3x4(p);
  const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  // With w near zero the divide would blow up, so the undivided point is returned.
  return std::fabs(w) > 1e-12f ? v / w : v;
}

// Leaves out the translation column, which makes it fit for directions; scale still changes their
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan on a row-major copy.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[c][r];
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // A singular matrix, such as a TRS with one zero scale, yields the identity, which a caller
    // cannot tell from a real inverse.
    if (std::fabs(a[pivot][col]) < 1e-12f) return identity();
    for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
    const float inv = 1.0f / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const float f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 o;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) o.m[c][r] = a[r][c + 4];
  return o;
}

}  // namespace engine
