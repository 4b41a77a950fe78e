/*
 * Builds flat-shaded triangle lists for primitives and mesh files, and keeps them in a list
 * addressed by index. Primitives go through ConvexBuilder, whose callers need not care about
 * winding, because it turns each triangle away from an interior point; mesh files keep the winding
 * they came with. Both paths end in Bounds, which reads the finished vertices and so must run
 * last. GeometryLibrary::Resolve looks in a cache keyed by file or primitive, builds on a miss and
 * records the resulting id, failures included.
 */
#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/mesh_file.h"

namespace wm {

namespace {

// The order of the cross product fixes the winding: a = (0,0,0), b = (1,0,0), c = (0,0,1) gives
// (0,1,0).
Vector3 OutwardNormal(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Cross(c - a, b - a).normalized(); }

// Collects triangles of a convex shape, turning each so its normal points away from `inside`.
struct ConvexBuilder {
  Geometry g;
  Vector3 inside;
  Vector3 color{1, 1, 1};  // the material alone colours a primitive

  void Vertex(Vector3 p, Vector3 n) {
    const float v[kVertexFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, color.x, color.y, color.z};
    g.vertices.insert(g.vertices.end(), v, v + kVertexFloats);
  }
  void Tri(Vector3 a, Vector3 b, Vector3 c) {
    // The cross product's length is twice the area, so this drops triangles of area below 5e-7,
    // whose normal would have no usable direction.
    if (Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-12f) return;  // degenerate (a pole)
    Vector3 n = OutwardNormal(a, b, c);
    // A negative dot product means the normal points inward. Swapping b and c reverses the
    // winding, and negating n keeps the normal in step with it.
    if (Vector3::Dot(n, (a + b + c) / 3 - inside) < 0) std::swap(b, c), n = -n;
    Vertex(a, n), Vertex(b, n), Vertex(c, n);
  }
  // The corners must run in order around the edge. Where two of them coincide, as at a pole, Tri
  // drops the empty half and the other half remains.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { Tri(a, b, c), Tri(a, c, d); }
};

// A ring of `segments` points of radius r at height y.
Vector3 Ring(float r, float y, int i, int segments) {
  // At i == segments the angle is a full turn, so the last quad of a band closes onto the first.
  const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
  return {r * std::cos(a), y, r * std::sin(a)};
}

// A solid of revolution about Y from a profile of (radius, height) points, bottom to top.
void Lathe(ConvexBuilder& b, const std::vector<std::pair<float, float>>& profile, int segments) {
  // Each pair of neighbouring profile points makes one band of quads. A sphere's 9 points and 12
  // segments give 6 full bands of 24 triangles and 2 pole bands of 12, 168 in all.
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < segments; ++i) {
      auto [r0, y0] = profile[k];
      auto [r1, y1] = profile[k + 1];
      b.Quad(Ring(r0, y0, i, segments), Ring(r0, y0, i + 1, segments), Ring(r1, y1, i + 1, segments),
             Ring(r1, y1, i, segments));
    }
}

void Bounds(Geometry& g) {
  if (g.vertices.empty()) return;
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < g.vertices.size(); i += kVertexFloats) {
    lo = {std::min(lo.x, g.vertices[i]), std::min(lo.y, g.vertices[i + 1]), std::min(lo.z, g.vertices[i + 2])};
    hi = {std::max(hi.x, g.vertices[i]), std::max(hi.y, g.vertices[i + 1]), std::max(hi.z, g.vertices[i + 2])};
  }
  // The centre is the middle of the bounding box and the radius reaches the farthest vertex, so
  // the sphere encloses the shape but need not be the smallest. A unit box gets a radius of about
  // 0.866.
  g.center = (lo + hi) * 0.5f;
  for (size_t i = 0; i < g.vertices.size(); i += kVertexFloats)
    g.radius = std::max(g.radius, Vector3::Distance(g.center, {g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]}));
}

}  // namespace

Geometry BuildPrimitive(PrimitiveMesh primitive) {
  ConvexBuilder b;
  constexpr int kSegments = 12;  // low-polygon: llvmpipe's cost follows the triangle count
  switch (primitive) {
    case PrimitiveMesh::None: return {};
    case PrimitiveMesh::Box: {
      const float h = 0.5f;
      for (int axis = 0; axis < 3; ++axis)
        for (float side : {-h, h}) {
          // Indexing from &p.x relies on x, y and z lying next to each other. With axis 1 and side
          // h, P(-h, h) is (0.5, 0.5, -0.5). Opposite sides come out wound alike, which Tri
          // corrects.
          auto P = [&](float u, float v) {
            Vector3 p;
            float* c = &p.x;
            c[axis] = side, c[(axis + 1) % 3] = u, c[(axis + 2) % 3] = v;
            return p;
          };
          b.Quad(P(-h, -h), P(h, -h), P(h, h), P(-h, h));
        }
      break;
    }
    case PrimitiveMesh::Sphere: {
      std::vector<std::pair<float, float>> profile;
      constexpr int kRings = 8;
      for (int k = 0; k <= kRings; ++k) {
        // The angle runs from -90 to 90 degrees: k = 0 is the bottom pole, k = 4 the equator (0.5,
        // 0), k = 8 the top pole.
        const float a = kPi * (static_cast<float>(k) / kRings - 0.5f);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
      }
      Lathe(b, profile, kSegments);
      break;
    }
    case PrimitiveMesh::Capsule: {
      std::vector<std::pair<float, float>> profile;
      constexpr int kCapRings = 4;
      for (int k = 0; k <= kCapRings; ++k) {  // bottom cap, pole to equator
        const float a = 0.5f * kPi * (static_cast<float>(k) / kCapRings - 1);
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
      }
      // The bottom cap ended at (0.5, -0.5) and this one starts at (0.5, 0.5), so Lathe's band
      // between them is the straight wall.
      for (int k = 0; k <= kCapRings; ++k) {  // top cap, equator to pole
        const float a = 0.5f * kPi * static_cast<float>(k) / kCapRings;
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      }
      Lathe(b, profile, kSegments);
      break;
    }
    case PrimitiveMesh::Cylinder: Lathe(b, {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, kSegments); break;
    case PrimitiveMesh::Cone: Lathe(b, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, kSegments); break;
    case PrimitiveMesh::Plane:
      // A flat shape has no interior, so a point below it stands in to tell Tri which side is
      // outward.
      b.inside = {0, -1, 0};  // faces +Y
      b.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f});
      break;
  }
  Bounds(b.g);
  // A member of a local is not moved implicitly on return; without std::move the vertices would be
  // copied.
  return std::move(b.g);
}

Geometry BuildMesh(const MeshData& mesh) {
  Geometry g;
  g.twoSided = true;
  g.vertices.reserve(mesh.indices.size() * kVertexFloats);
  auto P = [&](uint32_t i) {
    return Vector3{mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]};
  };
  // One or two indices left over at the end are ignored: 7 indices make two triangles.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t idx[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const Vector3 n = OutwardNormal(P(idx[0]), P(idx[1]), P(idx[2]));
    for (uint32_t i : idx) {
      const Vector3 p = P(i);
      const bool colored = !mesh.colors.empty();
      const float v[kVertexFloats] = {p.x,
                                      p.y,
                                      p.z,
                                      n.x,
                                      n.y,
                                      n.z,
                                      colored ? mesh.colors[3 * i] : 1.0f,
                                      colored ? mesh.colors[3 * i + 1] : 1.0f,
                                      colored ? mesh.colors[3 * i + 2] : 1.0f};
      g.vertices.insert(g.vertices.end(), v, v + kVertexFloats);
    }
  }
  Bounds(g);
  return g;
}

// Ids are positions, so entries may only be appended. A reference from Get does not survive an Add
// that makes the vector grow.
GeometryId GeometryLibrary::Add(Geometry g) {
  geometries_.push_back(std::move(g));
  return static_cast<GeometryId>(geometries_.size() - 1);
}

// A mesh asset wins over the primitive, and assets naming the same file share one geometry.
GeometryId GeometryLibrary::Resolve(Engine& engine, const MeshRenderer& renderer) {
  if (const Mesh* mesh = renderer.mesh.Get()) {
    auto it = meshes_.find(mesh->file);
    if (it != meshes_.end()) return it->second;
    MeshData data;
    std::string error;
    const ContentFolder* folder = engine.FindService<ContentFolder>();
    GeometryId id = kNoGeometry;
    if (!folder) engine.log.Error("Mesh '" + mesh->name + "': no content folder to read " + mesh->file + " from");
    else if (!ReadMeshFile(folder->dir / mesh->file, data, error))
      engine.log.Error("Mesh '" + mesh->name + "': " + error);
    else id = Add(BuildMesh(data));
    // A failure is stored too, so the file is not tried again; the content folder must therefore
    // be registered before the first mesh is resolved.
    meshes_.emplace(mesh->file, id);
    return id;
  }
  auto it = primitives_.find(renderer.primitive);
  if (it != primitives_.end()) return it->second;
  Geometry g = BuildPrimitive(renderer.primitive);
  const GeometryId id = g.vertices.empty() ? kNoGeometry : Add(std::move(g));
  primitives_.emplace(renderer.primitive, id);
  return id;
}

}  // namespace wm
