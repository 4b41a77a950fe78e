#pragma once
// Baking: static scenery triangles in, Detour navigation-mesh data out (one tile).
//
// The agent sizes decide where a walker fits: walls are kept `agentRadius` away, a ceiling
// lower than `agentHeight` blocks, steps up to `agentMaxClimb` are walked, and ground
// steeper than `agentMaxSlope` is not. Every polygon gets the walkable flag: Detour's
// queries pass over polygons without flags.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/nav_geometry.h"

namespace wm {

/// Agent sizes and voxel resolution of a bake.
struct NavBakeSettings {
  /// Radius of the agents the mesh is for, metres (walls are kept this far away).
  float agentRadius = 0.5f;
  /// Height of the agents, metres (lower ceilings block).
  float agentHeight = 2.0f;
  /// Highest step an agent walks up, metres.
  float agentMaxClimb = 0.4f;
  /// Steepest walkable ground, degrees.
  float agentMaxSlope = 45.0f;
  /// Horizontal voxel size, metres: finer finds narrower gaps and costs more bake time
  /// (it grows with the area over the square of this; a 200 x 260 m level bakes in about
  /// 40 ms at 0.5 m).
  float cellSize = 0.5f;
  /// Vertical voxel size, metres.
  float cellHeight = 0.1f;
};

/// The one flag every baked polygon carries (Detour skips flagless polygons).
inline constexpr uint16_t kNavWalkableFlag = 1;

/// Detour tile data (dtCreateNavMeshData's output), or why there is none.
struct NavBakeResult {
  std::vector<uint8_t> data;
  std::string error;
  int polygons = 0;
  bool ok() const { return error.empty(); }
};

/// Bakes one tile over the geometry's bounds. An error (no geometry, no walkable ground,
/// a step of Recast failing) leaves `data` empty.
NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

/// Hash of everything a bake depends on (geometry to 0.1 mm, settings, bake version): a
/// baked file whose hash differs was baked from another level and must not be used.
uint64_t NavBakeHash(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace wm
