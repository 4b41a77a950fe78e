#include "platform/nav/nav_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace wm {
namespace {

// Bumped whenever the bake's output for the same input changes.
constexpr uint32_t kBakeVersion = 2;

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

NavBakeResult Fail(std::string why) {
  NavBakeResult r;
  r.error = std::move(why);
  return r;
}

struct Hasher {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= static_cast<const uint8_t*>(p)[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(T v) { Bytes(&v, sizeof v); }
  // Rounded to 0.1 mm so the last bit of a transform's arithmetic cannot make a file stale.
  void Length(float v) { Value(static_cast<int64_t>(std::llround(static_cast<double>(v) * 1e4))); }
};

// Faces turned down at the very bottom of the scenery (the underside of the level's ground)
// cover the whole level and shape nothing a walker meets: they are left out of the raster.
std::vector<int> FacesWorthRasterizing(const NavGeometry& g) {
  std::vector<int> out;
  out.reserve(g.tris.size());
  const float floor = g.min.y + 0.01f;
  for (size_t i = 0; i < g.tris.size(); i += 3) {
    const float* a = &g.verts[3 * g.tris[i]];
    const float* b = &g.verts[3 * g.tris[i + 1]];
    const float* c = &g.verts[3 * g.tris[i + 2]];
    float n[3], e0[3], e1[3];
    rcVsub(e0, b, a);
    rcVsub(e1, c, a);
    rcVcross(n, e0, e1);
    rcVnormalize(n);
    if (n[1] < -0.7f && a[1] <= floor && b[1] <= floor && c[1] <= floor) continue;
    out.insert(out.end(), {g.tris[i], g.tris[i + 1], g.tris[i + 2]});
  }
  return out;
}

// Recast does not fill the inside of closed shapes: the ground inside a building would be an
// island of walkable floor. Clear every span inside a solid taller than an agent, roof kept.
void ClearInsides(rcContext& ctx, const NavGeometry& g, const NavBakeSettings& s, rcCompactHeightfield& chf) {
  std::vector<float> verts;
  for (const NavGeometry::Solid& solid : g.solids) {
    if (solid.top - solid.bottom < s.agentHeight) continue;  // too low to stand in anyway
    verts.clear();
    for (size_t i = 0; i + 1 < solid.outline.size(); i += 2)
      verts.insert(verts.end(), {solid.outline[i], 0.0f, solid.outline[i + 1]});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(verts.size() / 3), solid.bottom - s.cellHeight,
                         solid.top - 2 * s.cellHeight, RC_NULL_AREA, chf);
  }
}

}  // namespace

uint64_t NavBakeHash(const NavGeometry& g, const NavBakeSettings& s) {
  Hasher h;
  h.Value(kBakeVersion);
  for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
    h.Length(v);
  h.Value(static_cast<uint64_t>(g.verts.size()));
  for (float v : g.verts) h.Length(v);
  h.Value(static_cast<uint64_t>(g.tris.size()));
  h.Bytes(g.tris.data(), g.tris.size() * sizeof(int));
  for (const NavGeometry::Solid& solid : g.solids) {
    for (float v : solid.outline) h.Length(v);
    h.Length(solid.bottom);
    h.Length(solid.top);
  }
  return h.h;
}

NavBakeResult BakeNavMesh(const NavGeometry& g, const NavBakeSettings& s) {
  if (g.empty()) return Fail("no static colliders to bake from");
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
      !(s.agentMaxClimb >= 0))
    return Fail("agent sizes and cell sizes must be positive");

  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  // Contours stay within half a cell of the eroded voxels, so a corner is never cut into a wall.
  cfg.maxSimplificationError = 0.5f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  const float margin = s.agentRadius + cfg.cs;
  const float bmin[3] = {g.min.x - margin, g.min.y - cfg.ch, g.min.z - margin};
  const float bmax[3] = {g.max.x + margin, g.max.y + s.agentHeight, g.max.z + margin};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000)
    return Fail("the level is too large for this cell size (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)");

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("out of memory for the heightfield");
  const std::vector<int> tris = FacesWorthRasterizing(g);
  const int ntris = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), g.vertexCount(), tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertexCount(), tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return Fail("rasterizing the scenery failed");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // No ledge filter: ground beside a drop higher than a climb is not connected to it, and the
  // erosion below already keeps walkers a radius away from every unconnected edge.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("building the compact heightfield failed");
  solid.reset();
  ClearInsides(ctx, g, s, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("eroding by the agent radius failed");
  // Monotone regions: no distance field, the cheapest partition; the levels are open ground
  // with box scenery, where its long thin polygons cost the paths nothing.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail("building regions failed");

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail("building contours failed");
  if (cset->nconts == 0) return Fail("no walkable ground (nothing wide or high enough for the agent)");
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("building polygons failed");
  if (pmesh->nverts >= 0xffff) return Fail("too many vertices for one tile; use a larger cell size");

  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = kNavWalkableFlag;
    pmesh->areas[i] = 0;
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("creating the navigation-mesh data failed");
  NavBakeResult r;
  r.data.assign(data, data + size);
  r.polygons = pmesh->npolys;
  dtFree(data);
  return r;
}

}  // namespace wm
