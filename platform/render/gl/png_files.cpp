/*
 * Converts between PNG files and RGBA8 pictures through stb, reporting failure to the caller by
 * return value.
 */
#include "platform/render/gl/png_files.h"

// Static copies of stb's implementations, private to this file, so no other user of stb clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace wm {

bool ReadPng(const std::filesystem::path& path, Picture& out, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand the pixels to four channels; n only receives the file's own
  // count.
  stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  if (!data) {
    error = path.generic_string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
    return false;
  }
  out.width = w, out.height = h;
  // Widening w first does the size product in size_t, and the copy must come before stb's buffer
  // is freed.
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool WritePng(const std::filesystem::path& path, const Picture& picture) {
  return stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4) != 0;
}

}  // namespace wm
