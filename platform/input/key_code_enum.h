#pragma once
// KeyCode as a reflected enum: fields of this type read and write key names
// ("E", "Space", "Alpha1") in scene files and probes.

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/reflection.h"

template <>
struct wm::EnumInfo<wm::KeyCode> {
  static const char* Name() { return "KeyCode"; }
  static const std::vector<wm::EnumMember>& Members() {
    // EnumMember keeps a C string; the names live as long as the program.
    static const std::vector<std::string> names = [] {
      std::vector<std::string> n;
      for (int k = 0; k < static_cast<int>(wm::KeyCode::Count); ++k)
        n.push_back(wm::KeyCodeName(static_cast<wm::KeyCode>(k)));
      return n;
    }();
    static const std::vector<wm::EnumMember> members = [] {
      std::vector<wm::EnumMember> m;
      for (size_t k = 0; k < names.size(); ++k) m.push_back({names[k].c_str(), static_cast<int>(k)});
      return m;
    }();
    return members;
  }
};
