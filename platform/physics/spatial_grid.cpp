/*
 * Files each item index under the grid cells its bounds meet, so a neighbour search reads a few
 * short lists. Place turns bounds into a cell range, returns early when that range is unchanged,
 * and otherwise takes the item out of its old cells before adding it to the new ones. Removal
 * walks the range stored for the item, so that range must match what was added.
 */
#include "platform/physics/spatial_grid.h"

#include <cassert>

namespace wm {
namespace {

// Cell coordinates are packed 21 bits each; worlds stay well inside +-1M cells.
constexpr int32_t kCoordLimit = (1 << 20) - 1;

}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 4.0f), inverseCell_(1.0f / cellSize_) {}

int32_t SpatialGrid::CellCoord(float v) const {
  float c = v * inverseCell_ + 0.5f;
  // Also catches NaN, which would make the integer conversion undefined.
  if (!(c >= -kCoordLimit)) return -kCoordLimit;
  if (!(c <= kCoordLimit)) return kCoordLimit;
  // Floor without a library call: this runs six times per placed or queried box.
  int32_t i = static_cast<int32_t>(c);
  // The cast truncates toward zero, so negative fractions need one less: with 4 m cells, -3 gives
  // c = -0.25, truncates to 0 and becomes cell -1, which spans -6 to -2.
  return i - (c < static_cast<float>(i) ? 1 : 0);
}

uint64_t SpatialGrid::Key(int32_t x, int32_t y, int32_t z) {
  // Shifts -1048575..1048575 to 1..2097151, so each coordinate fits its 21 bits without a sign.
  auto part = [](int32_t v) { return static_cast<uint64_t>(v + kCoordLimit + 1) & 0x1FFFFF; };
  return part(x) | (part(y) << 21) | (part(z) << 42);
}

const std::vector<uint32_t>* SpatialGrid::FindCell(uint64_t key) const {
  if (table_.empty()) return nullptr;
  size_t mask = table_.size() - 1;
  // Terminates because the table is at most half full, so probing always reaches an empty entry.
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    const CellEntry& e = table_[i];
    if (e.key == key) return &cellItems_[e.cell];
    if (e.key == kEmptyKey) return nullptr;
  }
}

uint32_t SpatialGrid::CellIndex(uint64_t key) {
  // Grows before probing, since growth moves entries: with 32 cells in 64 entries, 33 * 2 = 66
  // exceeds 64 and the table doubles to 128.
  if ((cellItems_.size() + 1) * 2 > table_.size()) GrowTable();
  size_t mask = table_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    CellEntry& e = table_[i];
    if (e.key == key) return e.cell;
    if (e.key == kEmptyKey) {
      e.key = key;
      e.cell = static_cast<uint32_t>(cellItems_.size());
      cellItems_.emplace_back();
      return e.cell;
    }
  }
}

// Use the reference at once: adding another cell can reallocate cellItems_.
std::vector<uint32_t>& SpatialGrid::CellFor(uint64_t key) { return cellItems_[CellIndex(key)]; }

void SpatialGrid::GrowTable() {
  std::vector<CellEntry> old = std::move(table_);
  table_.assign(std::max<size_t>(64, old.size() * 2), CellEntry{});
  size_t mask = table_.size() - 1;
  for (const CellEntry& e : old) {
    if (e.key == kEmptyKey) continue;
    // The mask has changed, so each entry is probed afresh; its cell index carries over and the
    // item lists stay put.
    size_t i = Hash(e.key) & mask;
    while (table_[i].key != kEmptyKey) i = (i + 1) & mask;
    table_[i] = e;
  }
}

SpatialGrid::Range SpatialGrid::RangeOf(const Aabb& b) const {
  Range r;
  float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  int64_t count = 1;
  for (int i = 0; i < 3; ++i) {
    r.lo[i] = CellCoord(lo[i]);
    // An inverted box still covers one cell on this axis.
    r.hi[i] = std::max(r.lo[i], CellCoord(hi[i]));
    count *= int64_t{r.hi[i]} - r.lo[i] + 1;
  }
  // 4 x 4 x 4 cells stay in the grid; 5 x 4 x 4 = 80 go to the side list.
  r.oversize = count > kMaxCellsPerItem;
  return r;
}

void SpatialGrid::AddToCells(uint32_t item, Range& r) {
  r.cell = kNoCell;
  if (r.oversize) {
    oversize_.push_back(item);
    return;
  }
  // These limits only widen; removing an item never shrinks them.
  for (int i = 0; i < 3; ++i) {
    usedLo_[i] = anyUsed_ ? std::min(usedLo_[i], r.lo[i]) : r.lo[i];
    usedHi_[i] = anyUsed_ ? std::max(usedHi_[i], r.hi[i]) : r.hi[i];
  }
  anyUsed_ = true;
  if (r.lo[0] == r.hi[0] && r.lo[1] == r.hi[1] && r.lo[2] == r.hi[2]) {
    // Cells are never dropped and keep their index when the table grows.
    r.cell = CellIndex(Key(r.lo[0], r.lo[1], r.lo[2]));
    cellItems_[r.cell].push_back(item);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) CellFor(Key(x, y, z)).push_back(item);
}

void SpatialGrid::RemoveFromCells(uint32_t item, const Range& r) {
  auto drop = [item](std::vector<uint32_t>& v) {
    auto it = std::find(v.begin(), v.end(), item);
    assert(it != v.end());
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
  };
  if (r.oversize) {
    drop(oversize_);
    return;
  }
  if (r.cell != kNoCell) {
    drop(cellItems_[r.cell]);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) drop(CellFor(Key(x, y, z)));
}

void SpatialGrid::Place(uint32_t item, const Aabb& bounds) {
  if (item >= ranges_.size()) ranges_.resize(item + 1);
  Range next = RangeOf(bounds);
  Range& cur = ranges_[item];
  if (cur.placed) {
    bool same = cur.oversize == next.oversize;
    for (int i = 0; i < 3 && same; ++i) same = cur.lo[i] == next.lo[i] && cur.hi[i] == next.hi[i];
    if (same) return;
    RemoveFromCells(item, cur);
  }
  next.placed = true;
  AddToCells(item, next);
  // Stored last because AddToCells fills in next.cell, which removal and QueryPlaced rely on.
  cur = next;
}

void SpatialGrid::Remove(uint32_t item) {
  if (item >= ranges_.size() || !ranges_[item].placed) return;
  RemoveFromCells(item, ranges_[item]);
  ranges_[item] = Range{};
}

}  // namespace wm
