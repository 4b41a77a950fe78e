#pragma once
// PNG pictures in and out (stb_image, stb_image_write), RGBA8, rows top first.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wm {

/// An RGBA8 picture, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel at x, y (y from the top), as r, g, b, a.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Reads a PNG; false with `error` when it cannot.
bool ReadPng(const std::filesystem::path& path, Picture& out, std::string& error);
/// Writes a PNG; false when it cannot.
bool WritePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace wm
