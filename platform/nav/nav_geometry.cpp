#include "platform/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace wm {
namespace {

int AddVertex(NavGeometry& g, Vector3 p) {
  if (g.verts.empty()) {
    g.min = g.max = p;
  } else {
    g.min = {std::min(g.min.x, p.x), std::min(g.min.y, p.y), std::min(g.min.z, p.z)};
    g.max = {std::max(g.max.x, p.x), std::max(g.max.y, p.y), std::max(g.max.z, p.z)};
  }
  g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
  return g.vertexCount() - 1;
}

// Recast wants triangles wound so their normal points up for walkable tops: with y up,
// that is clockwise seen from above, i.e. (a, b, c) with (b - a) x (c - a) pointing out.
void AddQuad(NavGeometry& g, int a, int b, int c, int d) { g.tris.insert(g.tris.end(), {a, b, c, a, c, d}); }

// Normal of the quad (a, b, c) as wound by AddQuad.
Vector3 QuadNormal(const NavGeometry& g, int a, int b, int c) {
  auto v = [&](int i) { return Vector3{g.verts[3 * i], g.verts[3 * i + 1], g.verts[3 * i + 2]}; };
  return Vector3::Cross(v(b) - v(a), v(c) - v(a));
}

// Adds the quad wound so its normal points away from `inside`.
void AddOutwardQuad(NavGeometry& g, Vector3 inside, int a, int b, int c, int d) {
  const Vector3 n = QuadNormal(g, a, b, c);
  const Vector3 mid{(g.verts[3 * a] + g.verts[3 * c]) * 0.5f, (g.verts[3 * a + 1] + g.verts[3 * c + 1]) * 0.5f,
                    (g.verts[3 * a + 2] + g.verts[3 * c + 2]) * 0.5f};
  if (Vector3::Dot(n, mid - inside) >= 0) AddQuad(g, a, b, c, d);
  else AddQuad(g, a, d, c, b);
}

bool MovesOnItsOwn(const GameObject& go) {
  if (go.GetComponent<NavMeshAgent>()) return true;
  for (const GameObject* o = &go; o; o = o->parent())
    if (o->GetComponent<Rigidbody>()) return true;
  return false;
}

void AddCollider(NavGeometry& g, const Collider& c) {
  const Transform& t = c.transform();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 h = box->size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = t.TransformPoint({c.center.x + ((i & 1) ? h.x : -h.x), c.center.y + ((i & 2) ? h.y : -h.y),
                                     c.center.z + ((i & 4) ? h.z : -h.z)});
    g.AddBox(corners);
    return;
  }
  // Spheres and capsules stand as upright prisms around their shape: a little more than
  // the shape, never less, so agents keep clear of it.
  const Vector3 s = t.lossyScale();
  const Vector3 center = t.TransformPoint(c.center);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    g.AddUprightPrism({center.x, center.y - r, center.z}, r / std::cos(std::numbers::pi_v<float> / 8), 2 * r);
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float r = capsule->radius * std::max(std::abs(s.x), std::abs(s.z));
    const float h = std::max(capsule->height * std::abs(s.y), 2 * r);
    g.AddUprightPrism({center.x, center.y - h / 2, center.z}, r / std::cos(std::numbers::pi_v<float> / 8), h);
  }
}

// The root is taken as active (a tool bakes levels stored inactive); below it, what the
// scene leaves inactive is not there.
void Collect(NavGeometry& g, const GameObject& go) {
  if (!MovesOnItsOwn(go)) {
    for (const Collider* c : go.GetComponents<Collider>()) {
      if (!c->enabled() || c->isTrigger || dynamic_cast<const CharacterController*>(c)) continue;
      AddCollider(g, *c);
    }
  }
  for (const auto& child : go.children())
    if (child->activeSelf()) Collect(g, *child);
}

// Convex hull of points on the ground plane (monotone chain), as x/z pairs.
std::vector<float> HullXZ(std::vector<std::pair<float, float>> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return {};
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  std::vector<float> out;
  for (size_t i = 0; i + 1 < k; ++i) out.insert(out.end(), {h[i].first, h[i].second});
  return out;
}

void AddSolid(NavGeometry& g, int firstVertex) {
  std::vector<std::pair<float, float>> pts;
  NavGeometry::Solid s;
  s.bottom = 1e30f;
  s.top = -1e30f;
  for (int i = firstVertex; i < g.vertexCount(); ++i) {
    pts.emplace_back(g.verts[3 * i], g.verts[3 * i + 2]);
    s.bottom = std::min(s.bottom, g.verts[3 * i + 1]);
    s.top = std::max(s.top, g.verts[3 * i + 1]);
  }
  s.outline = HullXZ(std::move(pts));
  if (!s.outline.empty()) g.solids.push_back(std::move(s));
}

}  // namespace

void NavGeometry::AddBox(const Vector3 (&corners)[8]) {
  const int first = vertexCount();
  int v[8];
  Vector3 inside{};
  for (int i = 0; i < 8; ++i) {
    v[i] = AddVertex(*this, corners[i]);
    inside = inside + corners[i] * 0.125f;
  }
  // Faces by the fixed bit of their corners: -x, +x, -y, +y, -z, +z.
  AddOutwardQuad(*this, inside, v[0], v[2], v[6], v[4]);
  AddOutwardQuad(*this, inside, v[1], v[3], v[7], v[5]);
  AddOutwardQuad(*this, inside, v[0], v[1], v[5], v[4]);
  AddOutwardQuad(*this, inside, v[2], v[3], v[7], v[6]);
  AddOutwardQuad(*this, inside, v[0], v[1], v[3], v[2]);
  AddOutwardQuad(*this, inside, v[4], v[5], v[7], v[6]);
  AddSolid(*this, first);
}

void NavGeometry::AddUprightPrism(Vector3 base, float radius, float height, int sides) {
  const int first = vertexCount();
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    const float x = base.x + radius * std::cos(a), z = base.z + radius * std::sin(a);
    AddVertex(*this, {x, base.y, z});
    AddVertex(*this, {x, base.y + height, z});
  }
  const Vector3 inside{base.x, base.y + height / 2, base.z};
  for (int i = 0; i < sides; ++i) {
    const int a = first + 2 * i, b = first + 2 * ((i + 1) % sides);
    AddOutwardQuad(*this, inside, a, b, b + 1, a + 1);
  }
  // Caps as fans around the first vertex of each ring.
  for (int i = 1; i + 1 < sides; ++i) {
    const int b0 = first, b1 = first + 2 * i, b2 = first + 2 * (i + 1);
    tris.insert(tris.end(), {b0, b1, b2});              // bottom, facing down
    tris.insert(tris.end(), {b0 + 1, b2 + 1, b1 + 1});  // top, facing up
  }
  AddSolid(*this, first);
}

NavGeometry CollectNavGeometry(const GameObject& root) {
  NavGeometry g;
  Collect(g, root);
  return g;
}

}  // namespace wm
