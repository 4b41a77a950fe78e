#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "platform/nav/nav_bake.h"

namespace wm {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
// A point this close to a polygon of another island (metres, Detour's measure) is on it.
constexpr float kOnAnotherIsland = 0.25f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// The nearest polygon as Detour's findNearestPoly measures it (a point straight over a
// polygon within a climb of it is on it), overall and on one island.
class NearestOnIsland : public dtPolyQuery {
 public:
  NearestOnIsland(const NavMesh& mesh, const dtNavMeshQuery& query, const float* center, const float* extents,
                  int island)
      : mesh_(mesh), query_(query), center_(center), extents_(extents), island_(island) {}
  void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3], diff[3];
      bool over = false;
      query_.closestPointOnPoly(refs[i], center_, closest, &over);
      dtVsub(diff, center_, closest);
      // The box finds polygons by their bounds; only a point inside the box counts.
      if (dtAbs(diff[0]) > extents_[0] || dtAbs(diff[1]) > extents_[1] || dtAbs(diff[2]) > extents_[2]) continue;
      float d = dtVlenSqr(diff);
      if (over) {
        d = dtAbs(diff[1]) - tile->header->walkableClimb;
        d = d > 0 ? d * d : 0;
      }
      Keep(any, refs[i], closest, d);
      if (island_ >= 0 && mesh_.IslandOf(refs[i]) == island_) Keep(own, refs[i], closest, d);
    }
  }
  struct Best {
    dtPolyRef ref = 0;
    float point[3]{};
    float distance = FLT_MAX;
  } any, own;

 private:
  static void Keep(Best& b, dtPolyRef ref, const float* p, float d) {
    if (d >= b.distance) return;
    b.ref = ref;
    dtVcopy(b.point, p);
    b.distance = d;
  }
  const NavMesh& mesh_;
  const dtNavMeshQuery& query_;
  const float* center_;
  const float* extents_;
  int island_;
};

// Whether Detour tile data is laid out as its header says and its polygons point inside it:
// a tile Detour reads past its end would be a crash, not an error.
bool TileIsSound(const uint8_t* data, size_t size) {
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.polyCount < 0 || h.vertCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
      h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0 || h.polyCount > 0xffff ||
      h.vertCount > 0xffff || h.detailMeshCount != h.polyCount ||
      h.maxLinkCount > h.polyCount * DT_VERTS_PER_POLYGON * 2 + 64 || h.detailVertCount > 0xffffff ||
      h.detailTriCount > 0xffffff || h.bvNodeCount > h.polyCount * 2 + 1)
    return false;
  const size_t headerSize = static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader)));
  const size_t vertsSize = static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount));
  const size_t polysSize = static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount));
  const size_t expected = headerSize + vertsSize + polysSize +
                          static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount)) +
                          static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
                          static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount)) +
                          static_cast<size_t>(dtAlign4(4 * h.detailTriCount)) +
                          static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount));
  if (expected != size) return false;
  const size_t detailAt = headerSize + vertsSize + polysSize +
                          static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount));
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly;
    std::memcpy(&poly, data + headerSize + vertsSize + sizeof(dtPoly) * static_cast<size_t>(i), sizeof poly);
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int k = 0; k < poly.vertCount; ++k)
      if (poly.verts[k] >= h.vertCount) return false;
    dtPolyDetail d;
    std::memcpy(&d, data + detailAt + sizeof(dtPolyDetail) * static_cast<size_t>(i), sizeof d);
    if (static_cast<int64_t>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<int64_t>(d.triBase) + d.triCount > h.detailTriCount)
      return false;
  }
  return true;
}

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
  size_t at = 0;
  auto take = [&](auto& v) {
    if (data.size() - at < sizeof v) return false;
    std::memcpy(&v, data.data() + at, sizeof v);
    at += sizeof v;
    return true;
  };
  uint32_t magic = 0;
  float origin[3], tileSize = 0;
  int32_t maxPolys = 0, tiles = 0;
  if (!take(magic) || magic != kNavTilesMagic) return fail("the navigation data is not a baked mesh");
  if (!take(origin[0]) || !take(origin[1]) || !take(origin[2]) || !take(tileSize) || !take(maxPolys) || !take(tiles) ||
      !(tileSize > 0) || maxPolys <= 0 || tiles <= 0 || tiles > 1024)
    return fail("the navigation data's header is garbled");

  std::unique_ptr<NavMesh> m(new NavMesh());
  m->mesh_ = dtAllocNavMesh();
  m->query_ = dtAllocNavMeshQuery();
  m->filter_ = std::make_unique<dtQueryFilter>();
  m->filter_->setIncludeFlags(kNavWalkableFlag);
  if (!m->mesh_ || !m->query_) return fail("out of memory for the navigation mesh");
  dtNavMeshParams params{};
  dtVcopy(params.orig, origin);
  params.tileWidth = params.tileHeight = tileSize;
  params.maxTiles = tiles;
  params.maxPolys = maxPolys;
  // 32-bit polygon references: tile and polygon bits must leave the salt its ten bits.
  if (dtIlog2(dtNextPow2(static_cast<unsigned>(tiles))) + dtIlog2(dtNextPow2(static_cast<unsigned>(maxPolys))) > 22)
    return fail("too many tiles or polygons for 32-bit polygon references; use a larger cell size");
  if (dtStatusFailed(m->mesh_->init(&params))) return fail("the navigation mesh does not initialise");
  for (int32_t i = 0; i < tiles; ++i) {
    uint32_t size = 0;
    if (!take(size) || data.size() - at < size || size < sizeof(dtMeshHeader))
      return fail("the navigation data is truncated");
    dtMeshHeader header;
    std::memcpy(&header, data.data() + at, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
      return fail("the navigation data holds a tile of another Detour version");
    if (!TileIsSound(data.data() + at, size)) return fail("a tile of the navigation data is garbled");
    // Detour keeps the tile and frees it with dtFree: hand it its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!copy) return fail("out of memory for the navigation mesh");
    std::memcpy(copy, data.data() + at, size);
    at += size;
    if (dtStatusFailed(m->mesh_->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      return fail("a tile of the navigation data does not load");
    }
  }
  if (at != data.size()) return fail("the navigation data has bytes after its tiles");
  if (dtStatusFailed(m->query_->init(m->mesh_, kQueryNodes))) return fail("out of memory for path queries");
  m->FindIslands();
  return m;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

void NavMesh::FindIslands() {
  const dtNavMesh& m = *mesh_;
  island_.assign(static_cast<size_t>(m.getMaxTiles()), {});
  for (int t = 0; t < m.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = m.getTile(t); tile->header)
      island_[static_cast<size_t>(t)].assign(static_cast<size_t>(tile->header->polyCount), -1);
  std::vector<dtPolyRef> stack;
  int next = 0;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    if (!tile->header) continue;
    const dtPolyRef base = m.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (island_[static_cast<size_t>(t)][static_cast<size_t>(p)] >= 0) continue;
      island_[static_cast<size_t>(t)][static_cast<size_t>(p)] = next;
      stack.push_back(base | static_cast<dtPolyRef>(p));
      while (!stack.empty()) {
        const dtMeshTile* at = nullptr;
        const dtPoly* poly = nullptr;
        m.getTileAndPolyByRefUnsafe(stack.back(), &at, &poly);
        stack.pop_back();
        for (unsigned int j = poly->firstLink; j != DT_NULL_LINK; j = at->links[j].next) {
          const dtPolyRef ref = at->links[j].ref;
          int& mark = island_[m.decodePolyIdTile(ref)][m.decodePolyIdPoly(ref)];
          if (mark < 0) {
            mark = next;
            stack.push_back(ref);
          }
        }
      }
      ++next;
    }
  }
}

int NavMesh::IslandOf(uint32_t polygon) const {
  if (!mesh_->isValidPolyRef(polygon)) return -1;
  const unsigned int t = mesh_->decodePolyIdTile(polygon), p = mesh_->decodePolyIdPoly(polygon);
  return t < island_.size() && p < island_[t].size() ? island_[t][p] : -1;
}

bool NavMesh::Nearest(Vector3 p, Vector3 e, int island, bool onlyIsland, Vector3& out, uint32_t* polygon) const {
  const float c[3] = {p.x, p.y, p.z}, ext[3] = {e.x, e.y, e.z};
  NearestOnIsland q(*this, *query_, c, ext, island);
  if (dtStatusFailed(query_->queryPolygons(c, ext, filter_.get(), &q))) return false;
  // Another island counts only where the point is on it: a destination on the far side of
  // a wall is unreachable, one inside a low block is beside the block, not on its roof.
  const bool anyWillDo = island < 0 || (!onlyIsland && q.any.distance <= kOnAnotherIsland * kOnAnotherIsland);
  const NearestOnIsland::Best& b = q.own.ref ? q.own : q.any;
  if (!b.ref || (!q.own.ref && !anyWillDo)) return false;
  out = V(b.point);
  if (polygon) *polygon = b.ref;
  return true;
}

bool NavMesh::NearestPoint(Vector3 p, Vector3 halfExtents, Vector3& out, uint32_t* polygon, int island) const {
  return Nearest(p, halfExtents, island, false, out, polygon);
}

bool NavMesh::NearestPointWithin64m(Vector3 p, Vector3 e, Vector3& out, uint32_t* polygon, int island) const {
  if (Nearest(p, e, island, false, out, polygon)) return true;
  // Off the mesh: the nearest reachable point in ever wider columns (a point high above the
  // ground comes down to it; one inside a building goes to the ground beside it).
  for (float reach = std::max({e.x, e.z, 0.25f}) * 4; reach < 64; reach *= 4)
    if (Nearest(p, {reach, 64, reach}, island, true, out, polygon)) return true;
  return Nearest(p, {64, 64, 64}, island, true, out, polygon);
}

NavPath NavMesh::FindPath(Vector3 from, Vector3 to, Vector3 halfExtents) const {
  NavPath path;
  Vector3 start, end;
  uint32_t startRef = 0, endRef = 0;
  if (!NearestPoint(from, halfExtents, start, &startRef) ||
      !NearestPointWithin64m(to, halfExtents, end, &endRef, IslandOf(startRef)))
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
  if (dtStatusFailed(
          query_->findStraightPath(s, e, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners))) {
    path.status = NavMeshPathStatus::PathInvalid;
    return path;
  }
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(&corners[3 * i]));
  return path;
}

int NavMesh::polygonCount() const {
  const dtNavMesh& m = *mesh_;
  int n = 0;
  for (int t = 0; t < m.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = m.getTile(t); tile->header) n += tile->header->polyCount;
  return n;
}

Vector3 NavMesh::boundsMin() const {
  const dtNavMesh& m = *mesh_;
  Vector3 out{FLT_MAX, FLT_MAX, FLT_MAX};
  for (int t = 0; t < m.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = m.getTile(t); tile->header) {
      const float* b = tile->header->bmin;
      out = {std::min(out.x, b[0]), std::min(out.y, b[1]), std::min(out.z, b[2])};
    }
  return out;
}

Vector3 NavMesh::boundsMax() const {
  const dtNavMesh& m = *mesh_;
  Vector3 out{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (int t = 0; t < m.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = m.getTile(t); tile->header) {
      const float* b = tile->header->bmax;
      out = {std::max(out.x, b[0]), std::max(out.y, b[1]), std::max(out.z, b[2])};
    }
  return out;
}

}  // namespace wm
