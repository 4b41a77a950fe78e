#include "platform/physics/collision_shapes.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

constexpr float kTiny = 1e-7f;

float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 AbsOf(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Snaps an axis that is within rounding of a world axis onto it, so identity-like
// rotations keep exact bounds and take the box-box fast path.
bool SnapToWorldAxis(Vector3& a) {
  Vector3 m = AbsOf(a);
  constexpr float kSnap = 1.0f - 1e-6f;
  if (m.x > kSnap) a = {a.x > 0 ? 1.0f : -1.0f, 0, 0};
  else if (m.y > kSnap) a = {0, a.y > 0 ? 1.0f : -1.0f, 0};
  else if (m.z > kSnap) a = {0, 0, a.z > 0 ? 1.0f : -1.0f};
  else return false;
  return true;
}

Contact Flipped(Contact c) { return {-c.normal, c.depth}; }

bool SphereSphere(Vector3 ca, float ra, Vector3 cb, float rb, float margin, Contact* out) {
  Vector3 d = ca - cb;
  float dist2 = d.sqrMagnitude();
  float reach = ra + rb + margin;
  if (dist2 > reach * reach) return false;
  float dist = std::sqrt(dist2);
  // Concentric spheres have no preferred side: push up, the usual way out.
  out->normal = dist > kTiny ? d / dist : Vector3::up();
  out->depth = ra + rb - dist;
  return true;
}

// A point against a box: its offsets along the box axes and the part of it that lies
// outside the box, in world space.
struct BoxOffset {
  float p[3];
  Vector3 outward;
  bool inside;
};

// Inlined: it runs for every sphere-box pair of a step, and the call is a good part of it.
[[gnu::always_inline]] inline BoxOffset OffsetFromBox(Vector3 c, const WorldShape& box) {
  BoxOffset o;
  Vector3 d = c - box.center;
  // An unrotated box needs no projections: dotting with unit axes gives the same values.
  if (box.unrotated) {
    o.p[0] = d.x;
    o.p[1] = d.y;
    o.p[2] = d.z;
  } else {
    for (int i = 0; i < 3; ++i) o.p[i] = Vector3::Dot(d, box.axis[i]);
  }
  float h[3] = {box.half.x, box.half.y, box.half.z};
  float beyond[3];
  o.inside = true;
  for (int i = 0; i < 3; ++i) {
    // p - clamp(p, -h, h), to the bit, as a min and a max: which side a point lies on is
    // a coin toss the branch predictor keeps losing.
    float p = o.p[i];
    beyond[i] = std::min(p + h[i], 0.0f) + std::max(p - h[i], 0.0f);
    o.inside = o.inside & (beyond[i] == 0.0f);
  }
  o.outward = {};
  if (box.unrotated) {
    o.outward += Vector3{beyond[0], beyond[1], beyond[2]};
  } else {
    for (int i = 0; i < 3; ++i) o.outward += box.axis[i] * beyond[i];
  }
  return o;
}

bool SphereBox(Vector3 c, float r, const WorldShape& box, float margin, Contact* out) {
  BoxOffset o = OffsetFromBox(c, box);
  if (o.inside) {
    // Centre inside: leave through the nearest face.
    float h[3] = {box.half.x, box.half.y, box.half.z};
    int best = 0;
    float bestGap = h[0] - std::fabs(o.p[0]);
    for (int i = 1; i < 3; ++i) {
      float gap = h[i] - std::fabs(o.p[i]);
      if (gap < bestGap) {
        bestGap = gap;
        best = i;
      }
    }
    out->normal = box.axis[best] * (o.p[best] >= 0 ? 1.0f : -1.0f);
    out->depth = r + bestGap;
    return true;
  }
  float dist2 = o.outward.sqrMagnitude();
  float reach = r + margin;
  if (dist2 > reach * reach) return false;
  float dist = std::sqrt(dist2);
  out->normal = dist > kTiny ? o.outward / dist : box.axis[1];
  out->depth = r - dist;
  return true;
}

// SphereBox's answer alone.
bool SphereTouchesBox(Vector3 c, float r, const WorldShape& box, float margin) {
  BoxOffset o = OffsetFromBox(c, box);
  float reach = r + margin;
  return o.inside || !(o.outward.sqrMagnitude() > reach * reach);
}

bool AlignedBoxes(const WorldShape& a, const WorldShape& b, float margin, Contact* out) {
  Aabb ba = BoundsOf(a), bb = BoundsOf(b);
  Vector3 lo{std::min(ba.max.x - bb.min.x, bb.max.x - ba.min.x), std::min(ba.max.y - bb.min.y, bb.max.y - ba.min.y),
             std::min(ba.max.z - bb.min.z, bb.max.z - ba.min.z)};
  if (lo.x < -margin || lo.y < -margin || lo.z < -margin) return false;
  int axis = 0;
  float depth = lo.x;
  if (lo.y < depth) {
    axis = 1;
    depth = lo.y;
  }
  if (lo.z < depth) {
    axis = 2;
    depth = lo.z;
  }
  Vector3 n = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
  bool aBelow = Component(a.center, axis) < Component(b.center, axis);
  out->normal = aBelow ? -n : n;
  out->depth = depth;
  return true;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and 9 edge crosses.
// The axis of least overlap gives the minimum translation.
bool OrientedBoxes(const WorldShape& a, const WorldShape& b, float margin, Contact* out) {
  Vector3 t = b.center - a.center;
  float ha[3] = {a.half.x, a.half.y, a.half.z};
  float hb[3] = {b.half.x, b.half.y, b.half.z};
  float best = INFINITY;
  Vector3 bestNormal = Vector3::up();
  auto test = [&](Vector3 l, bool edge) {
    float len2 = l.sqrMagnitude();
    if (len2 < 1e-8f) return true;  // parallel edges: the face axes decide
    l = l / std::sqrt(len2);
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ha[i] * std::fabs(Vector3::Dot(a.axis[i], l));
      rb += hb[i] * std::fabs(Vector3::Dot(b.axis[i], l));
    }
    float dist = Vector3::Dot(t, l);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap < -margin) return false;
    // Edge axes win only when clearly shallower, so resting boxes push along faces.
    float score = edge ? overlap + 1e-4f : overlap;
    if (score < best) {
      best = score;
      bestNormal = dist > 0 ? -l : l;
      out->depth = overlap;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], false) || !test(b.axis[i], false)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Vector3::Cross(a.axis[i], b.axis[j]), true)) return false;
  out->normal = bestNormal;
  return true;
}

Vector3 SegmentBottom(const WorldShape& c) { return c.center - Vector3{0, c.halfSegment, 0}; }

// Point of a capsule's inner segment nearest to a point.
Vector3 SegmentPointNearest(const WorldShape& c, Vector3 p) {
  float y = std::clamp(p.y, c.center.y - c.halfSegment, c.center.y + c.halfSegment);
  return {c.center.x, y, c.center.z};
}

// Point of a capsule's inner segment nearest to a box. The squared distance from a point
// moving along the segment to the box is convex and piecewise quadratic, with pieces
// bounded where the point crosses a face plane; minimizing each piece is exact.
Vector3 SegmentPointNearestBox(const WorldShape& c, const WorldShape& box) {
  if (c.halfSegment <= 0) return c.center;
  Vector3 start = SegmentBottom(c);
  Vector3 span{0, 2 * c.halfSegment, 0};
  float p0[3], d[3], h[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i) {
    p0[i] = Vector3::Dot(start - box.center, box.axis[i]);
    d[i] = Vector3::Dot(span, box.axis[i]);
  }
  float cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) continue;
    for (float bound : {-h[i], h[i]}) {
      float t = (bound - p0[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  cuts[n++] = 1;
  for (int i = 1; i < n; ++i)  // at most 8 values: insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  auto dist2At = [&](float t) {
    float s = 0;
    for (int i = 0; i < 3; ++i) {
      float v = p0[i] + t * d[i];
      float e = v - std::clamp(v, -h[i], h[i]);
      s += e * e;
    }
    return s;
  };
  float bestT = 0, bestD = dist2At(0);
  for (int k = 0; k + 1 < n; ++k) {
    float lo = cuts[k], hi = cuts[k + 1];
    float mid = 0.5f * (lo + hi);
    // On this piece each axis is below, inside or above its slab throughout.
    float num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      float v = p0[i] + mid * d[i];
      if (v < -h[i] || v > h[i]) {
        float bound = v < -h[i] ? -h[i] : h[i];
        num -= (p0[i] - bound) * d[i];
        den += d[i] * d[i];
      }
    }
    float t = den > 0 ? std::clamp(num / den, lo, hi) : lo;
    for (float cand : {t, hi}) {
      float dd = dist2At(cand);
      if (dd < bestD) {
        bestD = dd;
        bestT = cand;
      }
    }
  }
  return start + span * bestT;
}

bool CapsuleVsOther(const WorldShape& cap, const WorldShape& other, float margin, Contact* out) {
  switch (other.kind) {
    case ShapeKind::Sphere:
      return SphereSphere(SegmentPointNearest(cap, other.center), cap.radius, other.center, other.radius, margin, out);
    case ShapeKind::Box: return SphereBox(SegmentPointNearestBox(cap, other), cap.radius, other, margin, out);
    case ShapeKind::Capsule: {
      // Both upright: nearest heights come from how their vertical spans overlap.
      float a0 = cap.center.y - cap.halfSegment, a1 = cap.center.y + cap.halfSegment;
      float b0 = other.center.y - other.halfSegment, b1 = other.center.y + other.halfSegment;
      float ya, yb;
      if (std::max(a0, b0) <= std::min(a1, b1)) {
        ya = yb = 0.5f * (std::max(a0, b0) + std::min(a1, b1));
      } else if (a1 < b0) {
        ya = a1;
        yb = b0;
      } else {
        ya = a0;
        yb = b1;
      }
      return SphereSphere({cap.center.x, ya, cap.center.z}, cap.radius, {other.center.x, yb, other.center.z},
                          other.radius, margin, out);
    }
  }
  return false;
}

std::optional<ShapeRayHit> RaySphere(Vector3 c, float r, Vector3 o, Vector3 dir, float maxD) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, dir);
  float k = m.sqrMagnitude() - r * r;
  if (k < 0) return std::nullopt;  // origin inside
  if (b > 0) return std::nullopt;  // outside and pointing away
  float disc = b * b - k;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > maxD) return std::nullopt;
  t = std::max(t, 0.0f);
  return ShapeRayHit{t, ((o + dir * t) - c).normalized()};
}

std::optional<ShapeRayHit> RayBox(const WorldShape& s, Vector3 o, Vector3 dir, float maxD) {
  Vector3 rel = o - s.center;
  float h[3] = {s.half.x, s.half.y, s.half.z};
  float tEnter = -INFINITY, tLeave = INFINITY;
  int enterAxis = -1;
  float enterSign = 1;
  for (int i = 0; i < 3; ++i) {
    float p = Vector3::Dot(rel, s.axis[i]);
    float d = Vector3::Dot(dir, s.axis[i]);
    if (std::fabs(d) < kTiny) {
      if (p < -h[i] || p > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - p) / d, t2 = (h[i] - p) / d;
    float sign = -1;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tLeave = std::min(tLeave, t2);
    if (tEnter > tLeave) return std::nullopt;
  }
  // No entering face ahead: the origin is inside (ignored) or the box is behind.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxD) return std::nullopt;
  return ShapeRayHit{tEnter, s.axis[enterAxis] * enterSign};
}

std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, Vector3 o, Vector3 dir, float maxD) {
  if ((o - SegmentPointNearest(s, o)).sqrMagnitude() < s.radius * s.radius) return std::nullopt;
  std::optional<ShapeRayHit> best;
  auto keep = [&](std::optional<ShapeRayHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  // Side of the upright cylinder, then the two end spheres; the first entry of the union
  // is the nearest of the parts' entries since the origin is outside all of them.
  float mx = o.x - s.center.x, mz = o.z - s.center.z;
  float a = dir.x * dir.x + dir.z * dir.z;
  if (a > kTiny) {
    float b = mx * dir.x + mz * dir.z;
    float k = mx * mx + mz * mz - s.radius * s.radius;
    float disc = b * b - a * k;
    if (disc >= 0) {
      float t = (-b - std::sqrt(disc)) / a;
      float y = o.y + dir.y * t;
      if (t >= 0 && t <= maxD && std::fabs(y - s.center.y) <= s.halfSegment) {
        Vector3 p = o + dir * t;
        keep(ShapeRayHit{t, Vector3{p.x - s.center.x, 0, p.z - s.center.z}.normalized()});
      }
    }
  }
  keep(RaySphere(s.center + Vector3{0, s.halfSegment, 0}, s.radius, o, dir, maxD));
  keep(RaySphere(s.center - Vector3{0, s.halfSegment, 0}, s.radius, o, dir, maxD));
  return best;
}

}  // namespace

WorldShape MakeWorldShape(const Shape& shape, const Pose& pose) {
  WorldShape w;
  w.kind = shape.kind;
  // Most bodies are not rotated; rotating by the identity changes no bit, so skip it.
  const Quaternion& r = pose.rotation;
  const bool identity = r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1;
  const Quaternion q = identity ? r : r.normalized();
  Vector3 scale = AbsOf(pose.scale);
  const Vector3 offset = Vector3::Scale(pose.scale, shape.center);
  w.center = pose.position + (identity ? offset : q * offset);
  switch (shape.kind) {
    case ShapeKind::Box: {
      if (identity) {
        w.axis[0] = Vector3::right();
        w.axis[1] = Vector3::up();
        w.axis[2] = Vector3::forward();
        w.axisAligned = w.unrotated = true;
      } else {
        w.axis[0] = q * Vector3::right();
        w.axis[1] = q * Vector3::up();
        w.axis[2] = q * Vector3::forward();
        bool aligned = true;
        for (Vector3& a : w.axis) aligned = SnapToWorldAxis(a) && aligned;
        w.axisAligned = aligned;
        w.unrotated =
            aligned && w.axis[0] == Vector3::right() && w.axis[1] == Vector3::up() && w.axis[2] == Vector3::forward();
      }
      w.half = Vector3::Scale(scale, AbsOf(shape.halfExtents));
      break;
    }
    case ShapeKind::Sphere: w.radius = std::fabs(shape.radius) * MaxOf(scale); break;
    case ShapeKind::Capsule:
      w.radius = std::fabs(shape.radius) * std::max(scale.x, scale.z);
      w.halfSegment = std::max(0.0f, 0.5f * std::fabs(shape.height) * scale.y - w.radius);
      break;
  }
  return w;
}

Aabb BoundsOf(const WorldShape& s) {
  Vector3 e;
  switch (s.kind) {
    case ShapeKind::Box:
      for (int i = 0; i < 3; ++i) e += AbsOf(s.axis[i]) * Component(s.half, i);
      break;
    case ShapeKind::Sphere: e = {s.radius, s.radius, s.radius}; break;
    case ShapeKind::Capsule: e = {s.radius, s.radius + s.halfSegment, s.radius}; break;
  }
  return {s.center - e, s.center + e};
}

float SmallestExtent(const WorldShape& s) {
  if (s.kind == ShapeKind::Box) return std::min(s.half.x, std::min(s.half.y, s.half.z));
  return s.radius;
}

bool Collide(const WorldShape& a, const WorldShape& b, float margin, Contact* out) {
  if (a.kind == ShapeKind::Capsule) return CapsuleVsOther(a, b, margin, out);
  if (b.kind == ShapeKind::Capsule) {
    if (!CapsuleVsOther(b, a, margin, out)) return false;
    *out = Flipped(*out);
    return true;
  }
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
    return SphereSphere(a.center, a.radius, b.center, b.radius, margin, out);
  if (a.kind == ShapeKind::Sphere) return SphereBox(a.center, a.radius, b, margin, out);
  if (b.kind == ShapeKind::Sphere) {
    if (!SphereBox(b.center, b.radius, a, margin, out)) return false;
    *out = Flipped(*out);
    return true;
  }
  if (a.axisAligned && b.axisAligned) return AlignedBoxes(a, b, margin, out);
  return OrientedBoxes(a, b, margin, out);
}

bool Touches(const WorldShape& a, const WorldShape& b, float margin) {
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
    float reach = a.radius + b.radius + margin;
    return !((a.center - b.center).sqrMagnitude() > reach * reach);
  }
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Box) return SphereTouchesBox(a.center, a.radius, b, margin);
  if (b.kind == ShapeKind::Sphere && a.kind == ShapeKind::Box) return SphereTouchesBox(b.center, b.radius, a, margin);
  Contact unused;
  return Collide(a, b, margin, &unused);
}

bool ContainsPoint(const WorldShape& s, Vector3 p) {
  constexpr float kSlack = kRaySurfaceSlack;
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vector3 rel = p - s.center;
      return std::fabs(Vector3::Dot(rel, s.axis[0])) <= s.half.x + kSlack &&
             std::fabs(Vector3::Dot(rel, s.axis[1])) <= s.half.y + kSlack &&
             std::fabs(Vector3::Dot(rel, s.axis[2])) <= s.half.z + kSlack;
    }
    case ShapeKind::Sphere: return (p - s.center).sqrMagnitude() <= (s.radius + kSlack) * (s.radius + kSlack);
    case ShapeKind::Capsule:
      return (p - SegmentPointNearest(s, p)).sqrMagnitude() <= (s.radius + kSlack) * (s.radius + kSlack);
  }
  return false;
}

std::optional<ShapeRayHit> RayCast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance) {
  std::optional<ShapeRayHit> hit;
  switch (s.kind) {
    case ShapeKind::Box: hit = RayBox(s, origin, dir, maxDistance); break;
    case ShapeKind::Sphere: hit = RaySphere(s.center, s.radius, origin, dir, maxDistance); break;
    case ShapeKind::Capsule: hit = RayCapsule(s, origin, dir, maxDistance); break;
  }
  // The casts above skip an origin strictly inside; one on the surface (a capsule's pole,
  // say) grazes it at about distance 0. Only such near hits need the containment test.
  if (hit && hit->distance <= kRayNearHit && ContainsPoint(s, origin)) return std::nullopt;
  return hit;
}

}  // namespace wm
