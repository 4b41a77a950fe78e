#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>

#include "platform/nav/nav_bake.h"

namespace wm {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

float NavPath::length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<uint8_t>& data, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::unique_ptr<NavMesh>();
  };
  if (data.size() < sizeof(dtMeshHeader)) return fail("the navigation data is truncated");
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
    return fail("the navigation data is not a Detour tile of this version");
  std::unique_ptr<NavMesh> m(new NavMesh());
  m->mesh_ = dtAllocNavMesh();
  m->query_ = dtAllocNavMeshQuery();
  m->filter_ = std::make_unique<dtQueryFilter>();
  m->filter_->setIncludeFlags(kNavWalkableFlag);
  if (!m->mesh_ || !m->query_) return fail("out of memory for the navigation mesh");
  // Detour keeps the tile and frees it with dtFree: hand it its own copy.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!copy) return fail("out of memory for the navigation mesh");
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(m->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    return fail("the navigation data does not load as a mesh");
  }
  if (dtStatusFailed(m->query_->init(m->mesh_, kQueryNodes))) return fail("out of memory for path queries");
  return m;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMesh::NearestPoint(Vector3 p, Vector3 halfExtents, Vector3& out, uint32_t* polygon) const {
  const float c[3] = {p.x, p.y, p.z}, e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(c, e, filter_.get(), &ref, nearest)) || ref == 0) return false;
  out = V(nearest);
  if (polygon) *polygon = ref;
  return true;
}

bool NavMesh::NearestPointWithin64m(Vector3 p, Vector3 e, Vector3& out, uint32_t* polygon) const {
  if (NearestPoint(p, e, out, polygon)) return true;
  // Off the mesh: the nearest point in ever wider columns (a point high above the ground
  // comes down to it; one inside a building goes to the ground beside it, not its roof).
  for (float reach = std::max({e.x, e.z, 0.25f}) * 4; reach < 64; reach *= 4)
    if (NearestPoint(p, {reach, 64, reach}, out, polygon)) return true;
  return NearestPoint(p, {64, 64, 64}, out, polygon);
}

NavPath NavMesh::FindPath(Vector3 from, Vector3 to, Vector3 halfExtents) const {
  NavPath path;
  Vector3 start, end;
  uint32_t startRef = 0, endRef = 0;
  if (!NearestPoint(from, halfExtents, start, &startRef) || !NearestPointWithin64m(to, halfExtents, end, &endRef))
    return path;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, filter_.get(), polys, &npolys, kMaxPathPolys)) ||
      npolys == 0)
    return path;
  path.status = NavMeshPathStatus::PathComplete;
  if (polys[npolys - 1] != endRef) {
    // Out of reach: head for the point of the last polygon closest to the destination.
    path.status = NavMeshPathStatus::PathPartial;
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[npolys - 1], e, closest, nullptr))) dtVcopy(e, closest);
  }
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(s, e, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners))) {
    path.status = NavMeshPathStatus::PathInvalid;
    return path;
  }
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(&corners[3 * i]));
  return path;
}

int NavMesh::polygonCount() const {
  const dtNavMesh* m = mesh_;
  const dtMeshTile* tile = m->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

Vector3 NavMesh::boundsMin() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  return tile && tile->header ? V(tile->header->bmin) : Vector3{};
}

Vector3 NavMesh::boundsMax() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  return tile && tile->header ? V(tile->header->bmax) : Vector3{};
}

}  // namespace wm
