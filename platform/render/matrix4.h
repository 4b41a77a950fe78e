#pragma once
// 4x4 matrices for the renderer, column-major as GL reads them.
//
// The engine is left-handed (x right, y up, z forward). A camera looks along its
// +z; Perspective maps view-space z in near..far to GL's -1..1 depth, so the
// screen keeps x right and y up and no axis is mirrored.

#include <cmath>

#include "platform/core/math.h"

namespace wm {

/// A 4x4 matrix; m[column * 4 + row].
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4 Identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point: T * R * S.
  static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r;
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float c0[3] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    const float c1[3] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    const float c2[3] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    for (int i = 0; i < 3; ++i) {
      r.m[0 + i] = c0[i] * s.x;
      r.m[4 + i] = c1[i] * s.y;
      r.m[8 + i] = c2[i] * s.z;
    }
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }
  /// The view matrix of an eye at `position` turned by `rotation` (the inverse of its unscaled pose).
  static Matrix4 View(Vector3 position, Quaternion rotation) {
    const Quaternion inv = Quaternion::Inverse(rotation);
    Matrix4 r = TRS({}, inv, Vector3::one());
    const Vector3 t = inv * (-position);
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }
  /// Perspective projection: vertical field of view in degrees, width / height, clip distances in metres.
  static Matrix4 Perspective(float fovDeg, float aspect, float nearClip, float farClip) {
    Matrix4 r;
    const float f = 1.0f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farClip + nearClip) / (farClip - nearClip);
    r.m[11] = 1;
    r.m[14] = -2 * farClip * nearClip / (farClip - nearClip);
    r.m[15] = 0;
    return r;
  }
  /// Orthographic projection of the view-space box l..r, b..t, n..f (z forward) to GL clip space.
  static Matrix4 Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4 o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = 2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
  }

  Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  /// The point p (w = 1) after this matrix, before the perspective divide: x, y, z and w.
  void TransformPoint(Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
  }
  /// The point p after this affine matrix.
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
};

}  // namespace wm
