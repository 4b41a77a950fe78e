#include "platform/nav/nav_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace wm {
namespace {

// Bumped whenever the bake's output for the same input changes.
constexpr uint32_t kBakeVersion = 5;

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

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
  void Value(T v) {
    Bytes(&v, sizeof v);
  }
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

namespace {

// A tile is this many cells square; tiles bake on their own, in parallel.
constexpr int kTileCells = 128;
// Cells across a tile of open ground.
constexpr int kOpenTileCells = 16;

struct TileOut {
  std::vector<uint8_t> data;  // empty: no walkable ground in the tile
  std::string error;
  int polygons = 0;
};

// Whether every triangle over the rectangle (x0, z0)-(x1, z1) is a level, upward face at one
// height, and one solid's top at that height covers the whole rectangle.
bool IsOpenGround(const NavGeometry& g, const std::vector<int>& tris, const std::vector<float>& boxes, float x0,
                  float z0, float x1, float z1) {
  float height = 0;
  bool any = false;
  for (size_t t = 0; t < tris.size() / 3; ++t) {
    const float* b = &boxes[4 * t];
    if (b[2] < x0 || b[0] > x1 || b[3] < z0 || b[1] > z1) continue;
    const float* v[3] = {&g.verts[3 * tris[3 * t]], &g.verts[3 * tris[3 * t + 1]], &g.verts[3 * tris[3 * t + 2]]};
    float e0[3], e1[3], n[3];
    rcVsub(e0, v[1], v[0]);
    rcVsub(e1, v[2], v[0]);
    rcVcross(n, e0, e1);
    if (!any) height = v[0][1];
    any = true;
    for (const float* p : v)
      if (std::abs(p[1] - height) > 1e-4f) return false;
    if (n[1] <= 0) return false;
  }
  if (!any) return false;
  for (const NavGeometry::Solid& solid : g.solids) {
    if (std::abs(solid.top - height) > 1e-4f) continue;
    const std::vector<float>& o = solid.outline;
    const size_t n = o.size() / 2;
    auto inside = [&](float x, float z) {
      for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if ((o[2 * j] - o[2 * i]) * (z - o[2 * i + 1]) - (o[2 * j + 1] - o[2 * i + 1]) * (x - o[2 * i]) < 0)
          return false;
      }
      return true;
    };
    if (inside(x0, z0) && inside(x1, z0) && inside(x1, z1) && inside(x0, z1)) return true;
  }
  return false;
}

// Whether the only solid reaching into the rectangle is the lowest one (the level's ground).
bool OnlyTheGround(const NavGeometry& g, float x0, float z0, float x1, float z1) {
  int touching = 0;
  bool ground = false;
  for (const NavGeometry::Solid& solid : g.solids) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (size_t i = 0; i + 1 < solid.outline.size(); i += 2) {
      lo[0] = std::min(lo[0], solid.outline[i]);
      lo[1] = std::min(lo[1], solid.outline[i + 1]);
      hi[0] = std::max(hi[0], solid.outline[i]);
      hi[1] = std::max(hi[1], solid.outline[i + 1]);
    }
    if (hi[0] < x0 || lo[0] > x1 || hi[1] < z0 || lo[1] > z1) continue;
    ++touching;
    ground = solid.bottom <= g.min.y + 1e-4f;
  }
  return touching == 1 && ground;
}

TileOut BakeTile(const NavGeometry& g, const std::vector<int>& tris, const std::vector<float>& triBoxes,
                 const NavBakeSettings& s, const rcConfig& base, int tx, int ty) {
  TileOut out;
  rcContext ctx(false);
  const float tileWorld = kTileCells * base.cs;
  auto place = [&](rcConfig& c) {
    c.bmin[0] = base.bmin[0] + tx * tileWorld - c.borderSize * c.cs;
    c.bmin[2] = base.bmin[2] + ty * tileWorld - c.borderSize * c.cs;
    c.bmax[0] = base.bmin[0] + (tx + 1) * tileWorld + c.borderSize * c.cs;
    c.bmax[2] = base.bmin[2] + (ty + 1) * tileWorld + c.borderSize * c.cs;
  };
  // A tile of open ground, nothing on it as far as its border reaches, comes out as one
  // rectangle at any cell size: it is baked with a few large cells.
  auto coarse = [&](int cells) {
    rcConfig c = base;
    c.cs = tileWorld / static_cast<float>(cells);
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs - 1e-4f));
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = cells + 2 * c.borderSize;
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    place(c);
    return c;
  };
  rcConfig cfg = coarse(kOpenTileCells);
  cfg.maxEdgeLen = 0;
  cfg.minRegionArea = 0;
  if (!IsOpenGround(g, tris, triBoxes, cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2])) {
    // Only the level's ground here (its edge, say): cells as wide as an agent's radius keep
    // walkers exactly that far from the edge, at a quarter of the cost.
    const int cells = static_cast<int>(std::lround(tileWorld / std::max(s.agentRadius, base.cs)));
    cfg = coarse(std::max(cells, 1));
    if (cells >= kTileCells || !OnlyTheGround(g, cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2])) {
      cfg = base;
      place(cfg);
    }
  }

  // The triangles that touch the tile and its border.
  std::vector<int> mine;
  for (size_t t = 0; t < tris.size() / 3; ++t) {
    const float* b = &triBoxes[4 * t];  // min x, min z, max x, max z
    if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
    mine.insert(mine.end(), {tris[3 * t], tris[3 * t + 1], tris[3 * t + 2]});
  }
  if (mine.empty()) return out;
  const int ntris = static_cast<int>(mine.size() / 3);

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "out of memory for the heightfield";
    return out;
  }
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), g.vertexCount(), mine.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertexCount(), mine.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    out.error = "rasterizing the scenery failed";
    return out;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // No ledge filter: ground beside a drop higher than a climb is not connected to it, and the
  // erosion below already keeps walkers a radius away from every unconnected edge.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    out.error = "building the compact heightfield failed";
    return out;
  }
  solid.reset();
  ClearInsides(ctx, g, s, *chf);
  // Monotone regions: no distance field, the cheapest partition; the levels are open ground
  // with box scenery, where its long thin polygons cost the paths nothing.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "building regions failed";
    return out;
  }
  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    out.error = "building contours failed";
    return out;
  }
  if (cset->nconts == 0) return out;
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    out.error = "building polygons failed";
    return out;
  }
  if (pmesh->npolys == 0) return out;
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
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    out.error = "creating the navigation-mesh data failed";
    return out;
  }
  out.data.assign(data, data + size);
  out.polygons = pmesh->npolys;
  dtFree(data);
  return out;
}

template <class T>
void Put(std::vector<uint8_t>& out, T v) {
  // Grow, then copy: GCC 12 at -O3 misreads a range insert here as an overflow.
  const size_t at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

}  // namespace

NavBakeResult BakeNavMesh(const NavGeometry& g, const NavBakeSettings& s) {
  if (g.empty()) return Fail("no static colliders to bake from");
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
      !(s.agentMaxClimb >= 0))
    return Fail("agent sizes and cell sizes must be positive");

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
  cfg.tileSize = kTileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
  const float margin = s.agentRadius + cfg.cs;
  const float bmin[3] = {g.min.x - margin, g.min.y - cfg.ch, g.min.z - margin};
  const float bmax[3] = {g.max.x + margin, g.max.y + s.agentHeight, g.max.z + margin};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  const int tilesX = (gw + kTileCells - 1) / kTileCells, tilesZ = (gh + kTileCells - 1) / kTileCells;
  if (tilesX * tilesZ > 1024)
    return Fail("the level is too large for this cell size (" + std::to_string(tilesX * tilesZ) + " tiles)");

  const std::vector<int> tris = FacesWorthRasterizing(g);
  std::vector<float> boxes;
  boxes.reserve(tris.size() / 3 * 4);
  for (size_t i = 0; i < tris.size(); i += 3) {
    float b[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[3 * tris[i + k]];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
    boxes.insert(boxes.end(), b, b + 4);
  }

  // Every tile alone, on as many threads as help; the result is the same on any number.
  const int count = tilesX * tilesZ;
  std::vector<TileOut> tiles(static_cast<size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < count;)
      tiles[static_cast<size_t>(i)] = BakeTile(g, tris, boxes, s, cfg, i % tilesX, i / tilesX);
  };
  const int threads = std::min({count, 8, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))});
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  NavBakeResult r;
  int maxPolys = 1, nonEmpty = 0;
  for (const TileOut& t : tiles) {
    if (!t.error.empty()) return Fail(t.error);
    if (t.data.empty()) continue;
    ++nonEmpty;
    r.polygons += t.polygons;
    maxPolys = std::max(maxPolys, t.polygons);
  }
  if (nonEmpty == 0) return Fail("no walkable ground (nothing wide or high enough for the agent)");
  // The tiled mesh, as NavMesh::FromData reads it.
  Put(r.data, kNavTilesMagic);
  for (float v : {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2], kTileCells * cfg.cs}) Put(r.data, v);
  Put(r.data, static_cast<int32_t>(maxPolys));
  Put(r.data, static_cast<int32_t>(nonEmpty));
  for (int i = 0; i < count; ++i) {
    const TileOut& t = tiles[static_cast<size_t>(i)];
    if (t.data.empty()) continue;
    Put(r.data, static_cast<uint32_t>(t.data.size()));
    r.data.insert(r.data.end(), t.data.begin(), t.data.end());
  }
  return r;
}

}  // namespace wm
