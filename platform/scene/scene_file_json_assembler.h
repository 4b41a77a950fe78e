#pragma once
// Assembles JsonDoc's flat tables from values met in file order; shared by the
// fast reader and the reference parser's event handler.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene_file_json.h"

namespace wm {

struct JsonDocAssembler {
  using Node = JsonDoc::Node;
  using Type = JsonDoc::Type;

  explicit JsonDocAssembler(JsonDoc& d) : doc(d) {}

  /// A new node, as the next entry of the innermost open container (or the root).
  uint32_t Add(Type type) {
    auto id = static_cast<uint32_t>(doc.nodes_.size());
    doc.nodes_.emplace_back().type = type;
    if (open.empty()) doc.root_ = id;
    else pending.push_back(id);
    return id;
  }
  /// A string node over chars_[first, first + count).
  void AddString(uint32_t first, uint32_t count) {
    Node& n = doc.nodes_[Add(Type::String)];
    n.first = first;
    n.count = count;
  }
  void Open(Type type) {
    uint32_t id = Add(type);
    open.push_back({id, static_cast<uint32_t>(pending.size())});
  }
  /// Ends the innermost container: its entries move to links_ in one block.
  void Close() {
    auto [id, start] = open.back();
    open.pop_back();
    Node& n = doc.nodes_[id];
    n.first = static_cast<uint32_t>(doc.links_.size());
    const auto links = static_cast<uint32_t>(pending.size() - start);
    n.count = n.type == Type::Object ? links / 2 : links;
    doc.links_.insert(doc.links_.end(), pending.begin() + start, pending.end());
    if (doc.parents_.size() < doc.nodes_.size()) doc.parents_.resize(doc.nodes_.size());
    for (size_t i = start; i < pending.size(); ++i) doc.parents_[pending[i]] = id;
    pending.resize(start);
  }
  bool InObject() const { return doc.nodes_[open.back().first].type == Type::Object; }
  /// True when one more container would nest deeper than JsonDoc::kNestingLimit.
  bool TooDeep() const { return open.size() >= JsonDoc::kNestingLimit; }

  /// The JSON pointer of the value being read now (for errors met while reading).
  std::string PointerHere() const {
    std::string s;
    for (size_t level = 0; level < open.size(); ++level) {
      const size_t start = open[level].second;
      const bool innermost = level + 1 == open.size();
      const size_t end = innermost ? pending.size() : open[level + 1].second;
      const size_t entries = end - start;
      const bool object = doc.nodes_[open[level].first].type == Type::Object;
      if (!object) {
        s += "/" + std::to_string(innermost ? entries : entries - 1);
        continue;
      }
      // Entries alternate key, value; the current member's key is the last key written.
      const size_t keys = innermost ? entries : entries - 1;
      if (keys % 2 == 0 && innermost) break;  // between members: the object itself
      const Node& key = doc.nodes_[pending[start + keys - 1]];
      s += '/';
      for (char c : std::string_view(doc.chars_).substr(key.first, key.count))
        s += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return s;
  }

  JsonDoc& doc;
  std::vector<std::pair<uint32_t, uint32_t>> open;  // container node, start of its entries in `pending`
  std::vector<uint32_t> pending;                    // entries of the open containers, innermost last
};

}  // namespace wm
