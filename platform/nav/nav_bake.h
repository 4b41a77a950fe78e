#pragma once
// Baking: static scenery triangles in, Detour navigation-mesh data out (square tiles).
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
  /// 35 ms at 0.25 m on this project's loaded machine, its tiles on 8 threads; 86 ms on one).
  float cellSize = 0.25f;
  /// Vertical voxel size, metres.
  float cellHeight = 0.1f;
};

/// The one flag every baked polygon carries (Detour skips flagless polygons).
inline constexpr uint16_t kNavWalkableFlag = 1;
/// First four bytes of baked mesh data.
inline constexpr uint32_t kNavTilesMagic = 0x4C544D57;  // "WMTL"

/// Baked mesh data, or why there is none. The data: kNavTilesMagic, the tile grid's origin
/// (3 floats) and tile size (float, metres), the most polygons of a tile and the number of
/// tiles (int32 each), then each tile as a byte count (uint32) and Detour tile data.
struct NavBakeResult {
  std::vector<uint8_t> data;
  std::string error;
  int polygons = 0;
  bool ok() const { return error.empty(); }
};

/// Bakes the geometry's bounds in square tiles of 128 cells, in parallel; tiles with no
/// ground are left out. An error (no geometry, no walkable ground anywhere, a step of Recast
/// failing) leaves `data` empty.
NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

/// Hash of everything a bake depends on (geometry to 0.1 mm, settings, bake version): a
/// baked file whose hash differs was baked from another level and must not be used.
uint64_t NavBakeHash(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace wm
