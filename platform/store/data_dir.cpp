/*
 * Picks the folder for per-install files, from the explicit setting first and the environment
 * second, then makes sure it exists as a directory. Each failure is thrown as a runtime_error.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace wm {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so an empty HOME leads to the error below rather than to a
  // relative path.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

fs::path ChooseDataDir(const std::optional<std::string>& setting) {
  if (setting) {
    // An empty setting is refused instead of falling back to the environment.
    if (setting->empty()) throw std::runtime_error("the data directory setting is empty");
    return *setting;
  }
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    return fs::path(*xdg) / "waymark";
  }
  if (auto home = Env("HOME")) return fs::path(*home) / ".local" / "share" / "waymark";
  throw std::runtime_error("no data directory: give --data-dir, or set XDG_DATA_HOME or HOME");
}

}  // namespace

fs::path ResolveDataDir(const std::optional<std::string>& setting) {
  const fs::path dir = ChooseDataDir(setting);
  std::error_code ec;
  // Missing parents are created too, and a directory that already exists is no error.
  fs::create_directories(dir, ec);
  if (ec) {
    throw std::runtime_error("cannot create data directory " + dir.string() + ": " + ec.message());
  }
  if (!fs::is_directory(dir, ec)) {
    throw std::runtime_error("data directory " + dir.string() + " exists but is not a directory");
  }
  return dir;
}

}  // namespace wm
