#pragma once
// Mesh files: the triangles of a Mesh asset, written by the content generator.
//
//   { "positions": [x, y, z, ...], "indices": [i, j, k, ...], "colors": [r, g, b, ...] }
//
// Triangles wind counter-clockwise seen from outside; normals are derived (flat
// shading), so the file has none. "colors" is optional: one 0..1 RGB per vertex.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

/// The checked contents of a mesh file.
struct MeshData {
  std::vector<float> positions;   ///< x, y, z per vertex, in the object's own space
  std::vector<uint32_t> indices;  ///< three per triangle, each below the vertex count
  std::vector<float> colors;      ///< r, g, b per vertex (0..1), or empty
  size_t vertexCount() const { return positions.size() / 3; }
};

/// Parses and checks a mesh file's text; on a problem returns false with `error` saying what is wrong.
bool ParseMeshFile(std::string_view text, MeshData& out, std::string& error);

/// Reads and checks a mesh file; false with `error` when it cannot be read or is not a valid mesh.
bool ReadMeshFile(const std::filesystem::path& path, MeshData& out, std::string& error);

}  // namespace wm
