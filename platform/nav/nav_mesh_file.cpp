/*
 * Stores baked mesh bytes behind a fixed header and gives them back only when they still match it.
 * Writing builds the header from the data, puts both in a temporary file and renames that over the
 * target; reading checks the header first, then the data. The input hash is carried through
 * uncompared, because only the caller knows the level's present inputs.
 */
#include "platform/nav/nav_mesh_file.h"

#include <cstring>
#include <fstream>

namespace wm {
namespace {

constexpr char kMagic[8] = {'W', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormatVersion = 2;
constexpr uint64_t kMaxData = 256ull << 20;  // far beyond any level; guards against a garbled count

// Written and read as raw memory, so the order of fields is the file format. The two four-byte
// fields sit side by side to put inputHash at byte 16 without padding, 40 bytes in all; any change
// here needs a new kFormatVersion.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t zero;
  uint64_t inputHash;
  uint64_t size;
  uint64_t dataHash;
};

// FNV-1a of the data: a file damaged on disk is told from a good one.
uint64_t Checksum(const std::vector<uint8_t>& data) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : data) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

std::filesystem::path NavMeshFilePath(const std::filesystem::path& contentDir, const std::string& scene,
                                      const std::string& objectPath) {
  std::string name = objectPath;
  // An object path "Level/Ground" becomes "Level.Ground", which keeps the file directly in the
  // scenes folder.
  for (char& c : name)
    if (c == '/' || c == '\\') c = '.';
  return contentDir / "scenes" / (scene + "-" + name + ".navmesh");
}

bool WriteNavMeshFile(const std::filesystem::path& path, const NavMeshFile& file, std::string* error) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kFormatVersion;
  h.inputHash = file.inputHash;
  h.size = file.data.size();
  h.dataHash = Checksum(file.data);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    // The inner scope closes the stream before the rename; Windows does not rename a file that is
    // still open for writing.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(file.data.data()), static_cast<std::streamsize>(file.data.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    if (!out.flush()) {
      if (error) *error = "cannot write " + tmp.string();
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

NavFileRead ReadNavMeshFile(const std::filesystem::path& path, NavMeshFile& out, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return NavFileRead::Missing;
  auto bad = [&](const std::string& why) {
    if (error) *error = why;
    return NavFileRead::Unreadable;
  };
  std::ifstream in(path, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return bad("too short for a baked navigation mesh");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return bad("not a baked navigation mesh");
  if (h.version != kFormatVersion) return bad("baked by another version (format " + std::to_string(h.version) + ")");
  // Tested before the resize, so a garbled count cannot ask for a huge allocation. The limit is
  // 256 MiB.
  if (h.size > kMaxData) return bad("its size field is garbled");
  // `out` is filled before the last checks have passed, so its contents count only when the result
  // is Ok.
  out.inputHash = h.inputHash;
  out.data.resize(h.size);
  if (!in.read(reinterpret_cast<char*>(out.data.data()), static_cast<std::streamsize>(h.size))) return bad("truncated");
  if (in.peek() != std::char_traits<char>::eof()) return bad("has bytes after its data");
  if (Checksum(out.data) != h.dataHash) return bad("damaged: its data does not match its checksum");
  return NavFileRead::Ok;
}

}  // namespace wm
