#pragma once
// Assembles JsonDoc's flat tables from values met in file order; shared by the
// fast reader and the reference parser's event handler.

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

  JsonDoc& doc;
  std::vector<std::pair<uint32_t, uint32_t>> open;  // container node, start of its entries in `pending`
  std::vector<uint32_t> pending;                     // entries of the open containers, innermost last
};

}  // namespace wm
