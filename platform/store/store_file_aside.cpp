/*
 * Moves a database and its sidecar files to one shared, unused base name. The name is chosen once,
 * from a UTC stamp plus a counter if needed, so the moved files still match each other. Existence
 * tests do not follow links, so a dangling link counts as present.
 */
#include "platform/store/store_file_aside.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/store/store_error.h"

namespace wm {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside a database and reads back on open.
constexpr std::array<const char*, 3> kSidecarSuffixes = {"-wal", "-shm", "-journal"};

// Appends to the whole name, extension included: prefs.sqlite with "-wal" gives prefs.sqlite-wal.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A leftover sidecar alone also makes a name taken, since renaming onto it would replace it.
bool NameTaken(const fs::path& candidate) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(candidate, ec))) return true;
  for (const char* suffix : kSidecarSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(candidate, suffix), ec))) return true;
  }
  return false;
}

fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.native() + ".corrupt-" + UtcStamp();
  fs::path candidate(base);
  // The stamp counts whole seconds, so a second move within one gets "-2"; base stays unchanged,
  // so suffixes do not pile up.
  for (int n = 2; NameTaken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

void RenameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    throw StoreError("cannot move " + from.string() + " aside to " + to.string() + ": " + ec.message());
  }
}

}  // namespace

fs::path MoveStoreFileAside(const fs::path& file) {
  const fs::path aside = FreeAsideName(file);
  // Journals first: should we stop halfway, none is left beside a fresh store.
  for (const char* suffix : kSidecarSuffixes) {
    const fs::path sidecar = WithSuffix(file, suffix);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(sidecar, ec))) RenameOrThrow(sidecar, WithSuffix(aside, suffix));
  }
  RenameOrThrow(file, aside);
  return aside;
}

}  // namespace wm
