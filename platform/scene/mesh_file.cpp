/*
 * Turns a mesh's JSON text into MeshData, stopping at the first problem with one message.
 * ReadMeshFile loads the text and passes it to ParseMeshFile, which reads positions first, because
 * the colour count and the index limit are both measured against the vertex count they give.
 * Numbers does the shared work for the two float arrays.
 */
#include "platform/scene/mesh_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/content_folder.h"

namespace wm {

namespace {
using nlohmann::json;

bool Numbers(const json& doc, const char* key, bool required, std::vector<float>& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    if (required) error = std::string("no \"") + key + "\" array";
    return !required;
  }
  if (!it->is_array()) return error = std::string("\"") + key + "\" is not an array", false;
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const json& v = (*it)[i];
    if (!v.is_number() || !std::isfinite(v.get<double>()))
      return error = std::string("\"") + key + "\"[" + std::to_string(i) + "] is not a number", false;
    out.push_back(v.get<float>());
  }
  // Seven numbers leave a remainder of 1 and are refused. An empty array passes with remainder 0,
  // which is why the caller tests positions for emptiness itself.
  if (out.size() % 3 != 0)
    return error = std::string("\"") + key + "\" holds " + std::to_string(out.size()) + " numbers, not a multiple of 3",
           false;
  return true;
}
}  // namespace

bool ParseMeshFile(std::string_view text, MeshData& out, std::string& error) {
  out = {};
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return error = "not JSON", false;
  if (!doc.is_object()) return error = "expected an object with \"positions\" and \"indices\"", false;
  for (auto& [key, value] : doc.items())
    if (key != "positions" && key != "indices" && key != "colors")
      return error = "unknown key '" + key + "' (a mesh has positions, indices, colors)", false;
  if (!Numbers(doc, "positions", true, out.positions, error)) return false;
  if (out.positions.empty()) return error = "\"positions\" is empty", false;
  if (!Numbers(doc, "colors", false, out.colors, error)) return false;
  // An empty colours array counts as no colours at all.
  if (!out.colors.empty() && out.colors.size() != out.positions.size())
    return error = "\"colors\" has " + std::to_string(out.colors.size() / 3) + " colours for " +
                   std::to_string(out.vertexCount()) + " vertices",
           false;
  for (float c : out.colors)
    if (c < 0 || c > 1) return error = "a colour channel is outside 0..1", false;

  auto it = doc.find("indices");
  if (it == doc.end() || !it->is_array()) return error = "no \"indices\" array", false;
  if (it->empty() || it->size() % 3 != 0)
    return error = "\"indices\" holds " + std::to_string(it->size()) + " entries, not whole triangles", false;
  out.indices.reserve(it->size());
  const uint64_t n = out.vertexCount();
  for (size_t i = 0; i < it->size(); ++i) {
    const json& v = (*it)[i];
    // Negative and fractional entries are not unsigned numbers, so they fail here. The comparison
    // is made in 64 bits before narrowing: with 9 position numbers n is 3, and 4294967296 is
    // refused instead of wrapping to 0.
    if (!v.is_number_unsigned() || v.get<uint64_t>() >= n)
      return error = "\"indices\"[" + std::to_string(i) + "] is not a vertex index below " + std::to_string(n), false;
    out.indices.push_back(static_cast<uint32_t>(v.get<uint64_t>()));
  }
  return true;
}

bool ReadMeshFile(const std::filesystem::path& path, MeshData& out, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text)) return error = "cannot read " + path.generic_string(), false;
  return ParseMeshFile(text, out, error);
}

}  // namespace wm
