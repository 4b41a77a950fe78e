#pragma once
// Baked navigation-mesh files: written by `waymark bake` next to the scene they belong to,
// read at scene load instead of baking.
//
// Layout (little-endian, this machine's): "WMNAVMSH", u32 format version, u32 zero,
// u64 hash of the bake's inputs (NavBakeHash), u64 byte count, u64 checksum of the data,
// then the baked mesh data (nav_bake.h).
// A file whose hash differs from the level's inputs is stale: the loader bakes instead.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wm {

/// What a baked file holds.
struct NavMeshFile {
  uint64_t inputHash = 0;
  std::vector<uint8_t> data;
};

/// Outcome of reading a baked file.
enum class NavFileRead { Ok, Missing, Unreadable };

/// `<contentDir>/scenes/<scene>-<object path, '/' as '.'>.navmesh`.
std::filesystem::path NavMeshFilePath(const std::filesystem::path& contentDir, const std::string& scene,
                                      const std::string& objectPath);

/// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteNavMeshFile(const std::filesystem::path& path, const NavMeshFile& file, std::string* error = nullptr);

/// Reads a baked file; Unreadable (with the reason) for a file that is there but not one of ours.
NavFileRead ReadNavMeshFile(const std::filesystem::path& path, NavMeshFile& out, std::string* error = nullptr);

}  // namespace wm
