#pragma once
// Broad phase of the physics world: a sparse uniform grid of cubic cells, kept up to date
// as items move, so finding the neighbours of one item costs what is near it, not what is
// in the world. Items spanning too many cells (floors, big volumes) sit in a side list that
// every query visits. Queries may report an item once per cell it shares: callers dedupe.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/collision_shapes.h"

namespace wm {

/// Sparse uniform grid of item indices by their bounds.
class SpatialGrid {
 public:
  /// Grid with cells `cellSize` metres wide (default 4).
  explicit SpatialGrid(float cellSize = 4.0f);

  /// Adds or moves an item; cheap when its cells did not change.
  void Place(uint32_t item, const Aabb& bounds);
  /// Takes an item out; a no-op for an item not in the grid.
  void Remove(uint32_t item);

  /// Calls visit(item) for each item whose cells meet `bounds` (maybe more than once).
  template <class Visit>
  void Query(const Aabb& bounds, Visit&& visit) const;
  /// Same as Query with the bounds the item was last placed with (nothing when not placed).
  template <class Visit>
  void QueryPlaced(uint32_t item, Visit&& visit) const;
  /// True when QueryPlaced for the item may report an item more than once (the item spans
  /// several cells); otherwise each item comes once, the queried one included.
  bool PlacedQueryRepeats(uint32_t item) const {
    return item < ranges_.size() && ranges_[item].placed && ranges_[item].cell == kNoCell;
  }

  /// Calls visit(item) for the items in the cells a ray crosses, nearest cells first;
  /// `visit` returns the distance of the best hit so far, and the walk stops at cells
  /// farther than that or than maxDistance. `dir` is unit length.
  template <class Visit>
  void QueryRay(Vector3 origin, Vector3 dir, float maxDistance, Visit&& visit) const;

 private:
  static constexpr uint32_t kNoCell = UINT32_MAX;
  struct Range {
    int32_t lo[3] = {0, 0, 0};
    int32_t hi[3] = {-1, -1, -1};
    bool oversize = false;
    bool placed = false;
    // Most items fit one cell: its index into cellItems_ spares the lookup per query.
    uint32_t cell = kNoCell;
  };

  static constexpr int64_t kMaxCellsPerItem = 64;

  Range RangeOf(const Aabb& b) const;
  int32_t CellCoord(float v) const;
  // Cells are centred on multiples of the cell size (cell c spans (c - 0.5) to (c + 0.5)
  // cells), so things centred on round coordinates, as levels snap them, and lying on the
  // ground at y = 0 sit in one cell instead of straddling two to eight.
  float CellStart(int32_t c) const { return (static_cast<float>(c) - 0.5f) * cellSize_; }
  static uint64_t Key(int32_t x, int32_t y, int32_t z);
  void AddToCells(uint32_t item, Range& r);
  void RemoveFromCells(uint32_t item, const Range& r);
  template <class Visit>
  void VisitCell(int32_t x, int32_t y, int32_t z, Visit& visit) const;
  template <class Visit>
  void QueryRange(const Range& r, Visit& visit) const;

  // Cells by key in an open-addressing table (half full at most): a lookup is a multiply
  // and, mostly, one probe, which matters because every query probes several cells.
  struct CellEntry {
    uint64_t key = kEmptyKey;
    uint32_t cell = 0;  // index into cellItems_
  };
  // Keys use 63 bits, so this one never names a cell.
  static constexpr uint64_t kEmptyKey = ~uint64_t{0};
  // Mixes every bit of the key into the low ones, which pick the slot.
  static size_t Hash(uint64_t key) {
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    return static_cast<size_t>(key ^ (key >> 31));
  }
  const std::vector<uint32_t>* FindCell(uint64_t key) const;
  uint32_t CellIndex(uint64_t key);  // adds the cell when missing
  std::vector<uint32_t>& CellFor(uint64_t key);
  void GrowTable();

  float cellSize_;
  float inverseCell_;
  std::vector<Range> ranges_;
  std::vector<CellEntry> table_;
  std::vector<std::vector<uint32_t>> cellItems_;
  std::vector<uint32_t> oversize_;
  // Cells ever used, so rays have a finite walk.
  int32_t usedLo_[3] = {0, 0, 0};
  int32_t usedHi_[3] = {-1, -1, -1};
  bool anyUsed_ = false;
};

// ---- template bodies -------------------------------------------------------------------

template <class Visit>
void SpatialGrid::VisitCell(int32_t x, int32_t y, int32_t z, Visit& visit) const {
  const std::vector<uint32_t>* items = FindCell(Key(x, y, z));
  if (!items) return;
  for (uint32_t item : *items) visit(item);
}

template <class Visit>
void SpatialGrid::Query(const Aabb& bounds, Visit&& visit) const {
  QueryRange(RangeOf(bounds), visit);
}

template <class Visit>
void SpatialGrid::QueryPlaced(uint32_t item, Visit&& visit) const {
  if (item >= ranges_.size() || !ranges_[item].placed) return;
  const Range& r = ranges_[item];
  if (r.cell == kNoCell) {
    QueryRange(r, visit);
    return;
  }
  for (uint32_t other : oversize_) visit(other);
  for (uint32_t other : cellItems_[r.cell]) visit(other);
}

template <class Visit>
void SpatialGrid::QueryRange(const Range& r, Visit& visit) const {
  for (uint32_t item : oversize_) visit(item);
  if (r.oversize) {
    // A huge query: walking the used cells beats probing every empty one.
    for (const auto& items : cellItems_)
      for (uint32_t item : items)
        if (ranges_[item].lo[0] <= r.hi[0] && r.lo[0] <= ranges_[item].hi[0] && ranges_[item].lo[1] <= r.hi[1] &&
            r.lo[1] <= ranges_[item].hi[1] && ranges_[item].lo[2] <= r.hi[2] && r.lo[2] <= ranges_[item].hi[2])
          visit(item);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) VisitCell(x, y, z, visit);
}

template <class Visit>
void SpatialGrid::QueryRay(Vector3 origin, Vector3 dir, float maxDistance, Visit&& visit) const {
  float best = maxDistance;
  for (uint32_t item : oversize_) best = std::min(best, visit(item));
  if (!anyUsed_) return;
  // Clip the ray to the used cells.
  float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  float t0 = 0, t1 = best;
  for (int i = 0; i < 3; ++i) {
    float lo = CellStart(usedLo_[i]), hi = CellStart(usedHi_[i] + 1);
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo || o[i] > hi) return;
      continue;
    }
    float a = (lo - o[i]) / d[i], b = (hi - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  int32_t cell[3], step[3];
  float tNext[3], tDelta[3];
  for (int i = 0; i < 3; ++i) {
    float p = o[i] + d[i] * t0;
    cell[i] = std::clamp(CellCoord(p), usedLo_[i], usedHi_[i]);
    if (d[i] > 1e-12f) {
      step[i] = 1;
      tNext[i] = (CellStart(cell[i] + 1) - o[i]) / d[i];
      tDelta[i] = cellSize_ / d[i];
    } else if (d[i] < -1e-12f) {
      step[i] = -1;
      tNext[i] = (CellStart(cell[i]) - o[i]) / d[i];
      tDelta[i] = -cellSize_ / d[i];
    } else {
      step[i] = 0;
      tNext[i] = INFINITY;
      tDelta[i] = INFINITY;
    }
  }
  auto track = [&](uint32_t item) { best = std::min(best, visit(item)); };
  for (;;) {
    VisitCell(cell[0], cell[1], cell[2], track);
    int i = tNext[0] < tNext[1] ? (tNext[0] < tNext[2] ? 0 : 2) : (tNext[1] < tNext[2] ? 1 : 2);
    // Cells past the best hit cannot hold a nearer one.
    if (tNext[i] > std::min(best, t1)) return;
    cell[i] += step[i];
    if (cell[i] < usedLo_[i] || cell[i] > usedHi_[i]) return;
    tNext[i] += tDelta[i];
  }
}

}  // namespace wm
