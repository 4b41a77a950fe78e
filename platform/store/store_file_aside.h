#pragma once

#include <filesystem>

namespace wm {

/// Renames an unusable store file to "<file>.corrupt-<UTC time>" (with "-2", "-3", ... when
/// that name is taken, so an earlier aside file is never overwritten) and returns the new
/// path. Its journal files go with it, since they may hold its newest commits and belong
/// to that file, not to the fresh store. Throws StoreError if a rename fails.
std::filesystem::path MoveStoreFileAside(const std::filesystem::path& file);

}  // namespace wm
