/*
 * Fills JsonDoc's flat tables from the reference parser's events and reads them back through
 * JsonView. Parse tries the fast reader first; when that declines, the reference parser starts
 * again from cleared tables, its events passing through JsonDocBuilder to the assembler. Nodes
 * point to their entries and text by index, so the tables can grow while they are being filled. A
 * view is just a document pointer and a node index, and its typed getters do not check the node's
 * type, so the matching is_ test has to come first.
 */
#include "platform/scene/scene_file_json.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_file_json_assembler.h"

namespace wm {

struct JsonDocBuilder final : nlohmann::json_sax<nlohmann::json> {
  using Type = JsonDoc::Type;

  explicit JsonDocBuilder(JsonDoc& d) : doc(d), tables(d) {}

  // Keys and string values become the same kind of node; only their alternating places among an
  // object's entries tell them apart.
  bool Text(const string_t& s) {
    const auto first = static_cast<uint32_t>(doc.chars_.size());
    doc.chars_ += s;
    tables.AddString(first, static_cast<uint32_t>(s.size()));
    return true;
  }

  bool null() override { return tables.Add(Type::Null), true; }
  bool boolean(bool v) override {
    // Add may reallocate nodes_, but the element is looked up only after it returns, so the write
    // lands in the grown table.
    doc.nodes_[tables.Add(Type::Bool)].flag = v;
    return true;
  }
  bool number_integer(number_integer_t v) override {
    doc.nodes_[tables.Add(Type::Int)].num.i = v;
    return true;
  }
  bool number_unsigned(number_unsigned_t v) override {
    // Values that fit are kept signed, so one range check serves both.
    if (v <= static_cast<uint64_t>(INT64_MAX)) return number_integer(static_cast<int64_t>(v));
    // Only values above INT64_MAX get here: 9223372036854775807 is stored as Int,
    // 9223372036854775808 as Unsigned.
    doc.nodes_[tables.Add(Type::Unsigned)].num.u = v;
    return true;
  }
  bool number_float(number_float_t v, const string_t&) override {
    doc.nodes_[tables.Add(Type::Float)].num.d = v;
    return true;
  }
  bool string(string_t& s) override { return Text(s); }
  // JSON text has no binary values; the override is needed because the event interface declares it
  // pure virtual.
  bool binary(binary_t&) override { return tables.Add(Type::Null), true; }
  bool key(string_t& s) override { return Text(s); }
  bool start_object(std::size_t) override { return Open(Type::Object); }
  bool end_object() override { return tables.Close(), true; }
  bool start_array(std::size_t) override { return Open(Type::Array); }
  bool end_array() override { return tables.Close(), true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    auto cut = what.find("] ");  // drop the library's "[json.exception.parse_error.101] "
    error = (cut == std::string::npos ? what : what.substr(cut + 2)) + Where(position);
    return false;
  }

  bool Open(Type type) {
    if (tables.TooDeep()) {
      // Returning false stops the parser without a parse_error event, so the message must be set
      // here; with no byte position known, it carries the pointer alone.
      error = "nested deeper than " + std::to_string(JsonDoc::kNestingLimit) + " levels" + Where(std::string::npos);
      return false;
    }
    tables.Open(type);
    return true;
  }
  // " (at byte N, /json/pointer)": where the reader stood when it stopped.
  std::string Where(std::size_t position) const {
    std::string pointer = tables.PointerHere();
    std::string s = position == std::string::npos ? "" : "at byte " + std::to_string(position);
    if (!pointer.empty()) s += (s.empty() ? "" : ", ") + pointer;
    return s.empty() ? "" : " (" + s + ")";
  }

  JsonDoc& doc;
  JsonDocAssembler tables;
  std::string error;
};

void JsonDoc::Clear(size_t textSize) {
  nodes_.clear();
  links_.clear();
  parents_.clear();
  chars_.clear();
  root_ = 0;
  // About one node per five bytes of scene text (keys count as nodes).
  nodes_.reserve(textSize / 5);
  links_.reserve(textSize / 5);
  parents_.reserve(textSize / 5);
  chars_.reserve(textSize / 2);
}

bool JsonDoc::Parse(std::string_view text, std::string& error) {
  // The reference parser would take a NUL for the end of the text and drop the rest.
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    error = "a NUL byte at byte " + std::to_string(static_cast<const char*>(nul) - text.data());
    return false;
  }
  return ParseFast(text) || ParseReference(text, error);
}

bool JsonDoc::ParseReference(std::string_view text, std::string& error) {
  // A fast read that declined leaves its partial tables behind, so they must be emptied before
  // nodes are added again.
  Clear(text.size());
  JsonDocBuilder builder(*this);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
    error = builder.error.empty() ? "invalid JSON" : builder.error;
    return false;
  }
  return true;
}

JsonView JsonDoc::root() const { return JsonView(this, root_); }

// Climbs from the node to the root, scanning each container for the entry it came from, so the
// parts are gathered innermost first and joined in reverse.
std::string JsonDoc::PointerOf(uint32_t node) const {
  std::vector<std::string> parts;
  while (node != root_ && node < parents_.size()) {
    const uint32_t up = parents_[node];
    const Node& container = nodes_[up];
    if (container.type == Type::Array) {
      for (uint32_t i = 0; i < container.count; ++i)
        if (links_[container.first + i] == node) parts.push_back(std::to_string(i));
    } else {
      // Member i has its key at first + 2i and its value one later. Only value slots are compared,
      // so a key's own node adds no part and yields the pointer of its object.
      for (uint32_t i = 0; i < container.count; ++i)
        if (links_[container.first + 2 * i + 1] == node) {
          // JSON pointers reserve '~' and '/', so the key "a/b" is written "a~1b".
          std::string key;
          for (char c : JsonView(this, links_[container.first + 2 * i]).str())
            key += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
          parts.push_back(std::move(key));
        }
    }
    node = up;
  }
  std::string s;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) s += "/" + *it;
  return s;
}

bool JsonView::is_null() const { return node().type == JsonDoc::Type::Null; }
bool JsonView::is_boolean() const { return node().type == JsonDoc::Type::Bool; }
bool JsonView::is_number() const {
  auto t = node().type;
  return t == JsonDoc::Type::Int || t == JsonDoc::Type::Unsigned || t == JsonDoc::Type::Float;
}
bool JsonView::is_number_integer() const {
  auto t = node().type;
  return t == JsonDoc::Type::Int || t == JsonDoc::Type::Unsigned;
}
bool JsonView::is_number_unsigned() const { return node().type == JsonDoc::Type::Unsigned; }
bool JsonView::is_string() const { return node().type == JsonDoc::Type::String; }
bool JsonView::is_array() const { return node().type == JsonDoc::Type::Array; }
bool JsonView::is_object() const { return node().type == JsonDoc::Type::Object; }

const char* JsonView::kind() const {
  switch (node().type) {
    case JsonDoc::Type::Null: return "null";
    case JsonDoc::Type::Bool: return "bool";
    case JsonDoc::Type::Int:
    case JsonDoc::Type::Unsigned: return "integer";
    // Only Float nodes are called "number" here, although is_number also accepts both integer
    // types.
    case JsonDoc::Type::Float: return "number";
    case JsonDoc::Type::String: return "string";
    case JsonDoc::Type::Array: return "array";
    default: return "object";
  }
}

bool JsonView::boolean() const { return node().flag; }
int64_t JsonView::int64() const {
  const auto& n = node();
  // A Float is cut toward zero, so 2.9 gives 2; its range must be checked beforehand, as the cast
  // is undefined outside 64 bits.
  return n.type == JsonDoc::Type::Float ? static_cast<int64_t>(n.num.d) : n.num.i;
}
uint64_t JsonView::uint64() const { return node().num.u; }
double JsonView::number() const {
  const auto& n = node();
  switch (n.type) {
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    case JsonDoc::Type::Int: return static_cast<double>(n.num.i);
    case JsonDoc::Type::Unsigned: return static_cast<double>(n.num.u);
    default: return n.num.d;
  }
}
std::string_view JsonView::str() const {
  const auto& n = node();
  // The result points into chars_, so it lasts only until the document is parsed again or
  // destroyed.
  return std::string_view(doc_->chars_).substr(n.first, n.count);
}
std::string JsonView::dump() const {
  const auto& n = node();
  // Integers are printed from their own union member, since going through number() could change
  // the digits of large ones.
  if (n.type == JsonDoc::Type::Unsigned) return std::to_string(n.num.u);
  if (n.type == JsonDoc::Type::Int) return std::to_string(n.num.i);
  return std::to_string(number());
}

size_t JsonView::size() const {
  const auto& n = node();
  // The type test matters because a string node's count is its length in bytes.
  return n.type == JsonDoc::Type::Array || n.type == JsonDoc::Type::Object ? n.count : 0;
}
// Nothing checks i, so it must be below size().
JsonView JsonView::operator[](size_t i) const { return JsonView(doc_, doc_->links_[node().first + i]); }
std::string_view JsonView::key(size_t i) const { return JsonView(doc_, doc_->links_[node().first + 2 * i]).str(); }
JsonView JsonView::value(size_t i) const { return JsonView(doc_, doc_->links_[node().first + 2 * i + 1]); }
// Searches in file order, so the first of duplicate keys wins. The view itself must be valid, so
// test the result before chaining another find on it.
JsonView JsonView::find(std::string_view k) const {
  if (!is_object()) return {};
  for (size_t i = 0, n = size(); i < n; ++i)
    if (key(i) == k) return value(i);
  return {};
}

}  // namespace wm
