#pragma once
// NavMesh: a baked navigation mesh ready for queries (Detour underneath, kept out of this
// header). Paths are straight-path corners: the string pulled through the polygon corridor.
//
// Rules:
// - A point is on the mesh when a polygon lies within the query box around it.
// - Polygons joined by walkable edges form an island (a roof is its own island, apart from
//   the ground around it). Queries made for a walker prefer the walker's island.
// - A destination off the mesh is moved to the nearest point of the walker's island,
//   searched in columns that grow from the agent's size to 64 m: a point inside a building
//   goes to the ground beside it, not onto its roof.
// - When the destination's polygon cannot be reached, the path ends at the reachable point
//   closest to it and is PathPartial.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wm {

/// How a path relates to the destination asked for.
enum class NavMeshPathStatus {
  PathComplete,  ///< it ends at the destination (or the mesh point nearest to it)
  PathPartial,   ///< the destination cannot be reached: it ends at the closest reachable point
  PathInvalid,   ///< no path (the start or the destination is nowhere near the mesh)
};

/// A path as corners from start to end.
struct NavPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  /// Length along the corners, metres.
  float length() const;
};

class NavMesh {
 public:
  /// Takes baked mesh data (BakeNavMesh's, or a baked file's); null and `error` set when it is not valid.
  static std::unique_ptr<NavMesh> FromData(const std::vector<uint8_t>& data, std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// The mesh point nearest to `p` within the box of half size `halfExtents`, on island
  /// `island` when it has one there (any island for -1); false when none.
  bool NearestPoint(Vector3 p, Vector3 halfExtents, Vector3& out, uint32_t* polygon = nullptr, int island = -1) const;
  /// A destination on the mesh: the nearest point within `halfExtents` (island preferred),
  /// else the nearest point of `island` (of any, for -1) in growing columns up to 64 m.
  bool NearestPointWithin64m(Vector3 p, Vector3 halfExtents, Vector3& out, uint32_t* polygon = nullptr,
                             int island = -1) const;
  /// The island of a polygon; -1 for an unknown polygon.
  int IslandOf(uint32_t polygon) const;
  /// Path from `from` (snapped within `halfExtents`) to `to` (snapped as a destination).
  NavPath FindPath(Vector3 from, Vector3 to, Vector3 halfExtents = {1, 2, 1}) const;
  /// Number of polygons.
  int polygonCount() const;
  /// Box around every polygon.
  Vector3 boundsMin() const, boundsMax() const;

  // ---- for the crowd ---------------------------------------------------------------
  dtNavMesh* detour() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  NavMesh() = default;
  void FindIslands();
  bool Nearest(Vector3 p, Vector3 e, int island, bool onlyIsland, Vector3& out, uint32_t* polygon) const;
  std::vector<std::vector<int>> island_;  // by tile index, then polygon index
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace wm
