#pragma once
// Geometry: the triangles a MeshRenderer draws, ready for the GPU.
//
// Every shape is flat shaded: triangles do not share vertices, and each vertex
// carries its face's normal and a colour. Winding: counter-clockwise as seen
// on screen from outside (the engine is left-handed, so the outward normal is
// (c - a) x (b - a)). Primitives are ours and cull back faces; mesh files come
// from the content generator and are drawn two-sided (the shader turns the
// normal toward the eye), so a mesh wound the other way still looks right.
//
// The library is an engine service; it builds primitives once and reads a Mesh
// asset's file (relative to the content folder) the first time it is drawn.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

namespace wm {

class Engine;
struct MeshData;

/// Floats per vertex: position xyz, normal xyz, colour rgb.
inline constexpr int kVertexFloats = 9;

/// One drawable shape.
struct Geometry {
  std::vector<float> vertices;  ///< kVertexFloats per vertex, three vertices per triangle
  Vector3 center;               ///< of the bounding sphere, in the object's own space
  float radius = 0;             ///< of the bounding sphere
  bool twoSided = false;        ///< drawn without back-face culling
  size_t triangleCount() const { return vertices.size() / (3 * kVertexFloats); }
};

/// Index of a geometry in the library; kNoGeometry draws nothing.
using GeometryId = uint32_t;
inline constexpr GeometryId kNoGeometry = 0xFFFFFFFFu;

/// The flat-shaded triangles of a primitive (None gives none).
Geometry BuildPrimitive(PrimitiveMesh primitive);
/// The flat-shaded, two-sided triangles of a checked mesh file (white where it has no colours).
Geometry BuildMesh(const MeshData& mesh);

class GeometryLibrary {
 public:
  /// The geometry a renderer draws: its mesh asset's, else its primitive's; kNoGeometry for
  /// none, or for a mesh file that cannot be read (an error line in the log, once per file).
  GeometryId Resolve(Engine& engine, const MeshRenderer& renderer);
  const Geometry& Get(GeometryId id) const { return geometries_[id]; }
  /// Geometries built so far; ids below this are valid.
  size_t size() const { return geometries_.size(); }

 private:
  GeometryId Add(Geometry g);
  std::map<PrimitiveMesh, GeometryId> primitives_;
  std::map<std::string, GeometryId> meshes_;  // by file
  std::vector<Geometry> geometries_;
};

}  // namespace wm
