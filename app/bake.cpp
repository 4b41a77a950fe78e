/*
 * Checks a content folder, then loads its scenes one after another, bakes the navigation surfaces
 * found in each and writes the results to the paths the surfaces name. Paths written are collected
 * in a set, and a last sweep deletes the navmesh files in the scenes folder that are not in it. A
 * failed bake or write sets the exit code to 1 and moves on, so one bad surface does not stop the
 * rest.
 */
#include "app/bake.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "app/session.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_file.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/scene/content_folder.h"

namespace wm {

namespace fs = std::filesystem;

int BakeContent(const fs::path& contentDir, std::ostream& out, std::ostream& err) {
  const auto errors = CheckContent(contentDir);
  for (const auto& e : errors) err << e << "\n";
  if (!errors.empty()) return 2;

  std::vector<fs::path> scenes;
  std::error_code ec;
  // With `ec` passed, a scenes folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(contentDir / "scenes", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") scenes.push_back(entry.path());
  // Directory iteration order is unspecified; sorting keeps the report's order the same from run
  // to run.
  std::sort(scenes.begin(), scenes.end());

  int code = 0;
  std::set<fs::path> written;
  for (const fs::path& file : scenes) {
    SessionSetup setup;
    setup.content = contentDir;
    Session session(setup, nullptr);
    session.engine().log.capture = false;
    session.LoadFirstScene(file.stem().string());
    for (NavMeshSurface* surface : session.engine().FindObjectsOfType<NavMeshSurface>(true)) {
      const fs::path target = surface->bakedFilePath();
      const auto start = std::chrono::steady_clock::now();
      std::string why;
      if (!surface->Bake(&why)) {
        err << surface->gameObject().Path() << " (" << file.filename().string() << "): " << why << "\n";
        code = 1;
        continue;
      }
      // Taken before the write, so the time reported is the bake alone.
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (!WriteNavMeshFile(target, {surface->inputHash(), surface->data()}, &why)) {
        err << why << "\n";
        code = 1;
        continue;
      }
      written.insert(target);
      // Holds only the numbers; the path is streamed separately, so a long one cannot be cut off.
      char line[160];
      std::snprintf(line, sizeof line, ": %d polygons, %zu bytes, baked in %.1f ms\n", surface->mesh()->polygonCount(),
                    surface->data().size(), ms);
      out << fs::relative(target, contentDir, ec).generic_string() << line;
    }
  }
  // A baked file no surface wrote is left over from a removed or renamed one.
  for (const auto& entry : fs::directory_iterator(contentDir / "scenes", ec)) {
    if (entry.path().extension() != ".navmesh" || written.count(entry.path())) continue;
    fs::remove(entry.path(), ec);
    out << "removed " << fs::relative(entry.path(), contentDir, ec).generic_string() << " (no such surface)\n";
  }
  return code;
}

}  // namespace wm
