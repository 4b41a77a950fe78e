#pragma once
// NavMeshSurface: the navigation mesh of a level, on the level's root object. It is baked
// from the static scenery under that object (see nav_geometry.h) with the agent sizes below.
//
// Rules:
// - When the object loads, the surface reads its baked file (NavMeshFilePath beside the
//   scene file) when that file was baked from exactly this scenery and these sizes; a
//   missing file is baked at load, a stale or unreadable one is baked at load with a
//   warning naming it (`waymark bake` writes it again). Nothing is written at load.
// - Scenes built in code (no content folder) always bake at load.
// - The mesh stays as loaded: scenery that moves later does not change it.
// - The surface's crowd holds the agents walking it (see NavigationSystem).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/nav/nav_bake.h"

namespace wm {

class NavCrowd;
class NavMesh;
class NavMeshAgent;

/// Where a surface's mesh came from.
enum class NavMeshSource { None, File, Baked };

class NavMeshSurface : public Behaviour {
  WM_COMPONENT(NavMeshSurface, Behaviour)

  NavMeshSurface();
  ~NavMeshSurface() override;

  /// Radius of the agents walking it, metres (default 0.5).
  float agentRadius = 0.5f;
  /// Height of the agents, metres (default 2).
  float agentHeight = 2.0f;
  /// Highest step they climb, metres (default 0.4).
  float agentMaxClimb = 0.4f;
  /// Steepest ground they walk, degrees (default 45).
  float agentMaxSlope = 45.0f;
  /// Horizontal voxel size of the bake, metres (default 0.25: the default radius is two cells).
  float cellSize = 0.25f;

  /// The bake settings these fields make.
  NavBakeSettings settings() const;
  /// Bakes from the scenery now (tools; the surface keeps the result). False with `error` set on failure.
  bool Bake(std::string* error = nullptr);
  /// The mesh, null until one is loaded or baked.
  const NavMesh* mesh() const { return mesh_.get(); }
  /// The crowd walking the mesh, null without one.
  NavCrowd* crowd() const { return crowd_.get(); }
  NavMeshSource source() const { return source_; }
  /// Hash of the inputs the mesh was made from, and its Detour data (what a baked file stores).
  uint64_t inputHash() const { return inputHash_; }
  const std::vector<uint8_t>& data() const { return data_; }
  /// The baked file of this surface; empty when the scene has no content folder.
  std::filesystem::path bakedFilePath() const;
  /// Whether the agent stands near enough to the mesh to join it.
  bool Reaches(const NavMeshAgent& agent) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<NavMeshSurface>& t);

 private:
  bool Adopt(std::vector<uint8_t> data, uint64_t hash, NavMeshSource source, std::string* error);
  void LoadOrBake();

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<uint8_t> data_;
  uint64_t inputHash_ = 0;
  NavMeshSource source_ = NavMeshSource::None;
};

}  // namespace wm
