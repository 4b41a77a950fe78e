/*
 * Gives a level its walkable mesh and the crowd that walks on it. Awake reads the baked file or
 * bakes from the scenery, and both ways end in Adopt, which swaps mesh, crowd, data and hash
 * together. OnEnable then registers the surface with the navigation system, provided a crowd came
 * out of it. The crowd refers to the mesh it was built on, so the two are replaced in a fixed
 * order.
 */
#include "platform/nav/nav_mesh_surface.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_file.h"
#include "platform/nav/navigation_system.h"
#include "platform/scene/content_folder.h"

namespace wm {
namespace {

constexpr int kMaxAgents = 128;

}  // namespace

// Defined here because the header only forward-declares NavMesh and NavCrowd, and unique_ptr needs
// the full types to delete them.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

NavBakeSettings NavMeshSurface::settings() const {
  NavBakeSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.cellSize = cellSize;
  return s;
}

std::filesystem::path NavMeshSurface::bakedFilePath() const {
  const ContentFolder* folder = engine().FindService<ContentFolder>();
  const Scene* scene = gameObject().scene();
  if (!folder || !scene) return {};
  std::error_code ec;
  // A scene without a file of its own gets an empty path even when a content folder exists, which
  // sends LoadOrBake straight to baking.
  if (!std::filesystem::is_regular_file(folder->ScenePath(scene->name()), ec)) return {};
  return NavMeshFilePath(folder->dir, scene->name(), gameObject().Path());
}

bool NavMeshSurface::Adopt(std::vector<uint8_t> data, uint64_t hash, NavMeshSource source, std::string* error) {
  // The new mesh is built before anything is given up: on failure the old mesh, crowd and
  // registration stay as they were.
  std::unique_ptr<NavMesh> mesh = NavMesh::FromData(data, error);
  if (!mesh) return false;
  // False during Awake, when there is no crowd yet; OnEnable registers the surface then. True when
  // an enabled surface is baked again.
  const bool registered = crowd_ != nullptr && isActiveAndEnabled();
  NavigationSystem* system = engine().FindService<NavigationSystem>();
  if (registered && system) system->Remove(*this);  // agents leave the old crowd first
  // The crowd holds a reference into the old mesh, so it goes before the mesh is replaced.
  crowd_.reset();
  mesh_ = std::move(mesh);
  // The last argument is never below 2: the default agentRadius of 0.5 gives 2, a radius of 3
  // gives 3.
  crowd_ = std::make_unique<NavCrowd>(*mesh_, kMaxAgents, std::max(agentRadius, 2.0f));
  data_ = std::move(data);
  inputHash_ = hash;
  source_ = source;
  if (registered && system) system->Add(*this);
  return true;
}

bool NavMeshSurface::Bake(std::string* error) {
  // The same collected geometry feeds both the bake and the hash, so the hash describes exactly
  // what was baked.
  const NavGeometry geometry = CollectNavGeometry(gameObject());
  NavBakeResult r = BakeNavMesh(geometry, settings());
  if (!r.ok()) {
    if (error) *error = r.error;
    return false;
  }
  return Adopt(std::move(r.data), NavBakeHash(geometry, settings()), NavMeshSource::Baked, error);
}

void NavMeshSurface::LoadOrBake() {
  const std::string who = gameObject().Path() + " (NavMeshSurface)";
  const std::filesystem::path file = bakedFilePath();
  if (!file.empty()) {
    const uint64_t hash = NavBakeHash(CollectNavGeometry(gameObject()), settings());
    NavMeshFile baked;
    std::string why;
    // Only a file that is read, matches the hash and is adopted returns from here; all other
    // outcomes leave the switch and reach Bake below.
    switch (ReadNavMeshFile(file, baked, &why)) {
      case NavFileRead::Ok:
        if (baked.inputHash != hash) {
          engine().log.Warning(who + ": " + file.filename().string() +
                               " is stale (the level's scenery or agent sizes changed since it was baked); "
                               "baking at load instead - run `waymark bake` to write it again");
        } else if (Adopt(std::move(baked.data), hash, NavMeshSource::File, &why)) {
          return;
        } else {
          engine().log.Warning(who + ": " + file.filename().string() + " does not load (" + why +
                               "); baking at load instead");
        }
        break;
      case NavFileRead::Unreadable:
        engine().log.Warning(who + ": " + file.filename().string() + " is unreadable (" + why +
                             "); baking at load instead");
        break;
      case NavFileRead::Missing:
        engine().log.Info(who + ": no baked " + file.filename().string() + "; baking at load");
        break;
    }
  }
  std::string error;
  if (!Bake(&error)) engine().log.Error(who + ": cannot bake a navigation mesh: " + error);
}

bool NavMeshSurface::Reaches(const NavMeshAgent& agent) const {
  if (!mesh_) return false;
  Vector3 on;
  // The search reaches kPlacementReach sideways but the agent's own height up and down. The point
  // found is dropped; only whether there is one matters.
  const float r = NavCrowd::kPlacementReach;
  return mesh_->NearestPoint(agent.transform().position(), {r, agent.height, r}, on);
}

void NavMeshSurface::Awake() { LoadOrBake(); }

void NavMeshSurface::OnEnable() {
  // A surface whose bake failed has no crowd and stays out of the system, whose Step uses the
  // crowd pointer without a test.
  if (crowd_) engine().Service<NavigationSystem>().Add(*this);
}

void NavMeshSurface::OnDisable() {
  if (NavigationSystem* system = engine().FindService<NavigationSystem>()) system->Remove(*this);
}

void NavMeshSurface::Reflect(TypeInfo<NavMeshSurface>& t) {
  t.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .Field("cellSize", &NavMeshSurface::cellSize);
}

}  // namespace wm
