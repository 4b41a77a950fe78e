#pragma once
// A compact, read-only JSON document for checking scene files.
//
// Values go into a flat node table, so a 10,000-object scene costs a few large
// allocations rather than one per value, and object members stay in file order
// (errors come out in the order a reader meets them). A strict reader of our own
// fills it in one pass; nlohmann-json's event parser is the reference, used for
// anything the fast reader declines and for every syntax error's message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class JsonView;

/// A parsed document; views into it stay valid while it lives.
class JsonDoc {
 public:
  /// Deepest nesting of arrays and objects a file may hold (an object tree of 1,000 levels
  /// takes about 2,000); deeper is an error at its pointer, so a file of '[' costs no memory.
  static constexpr size_t kNestingLimit = 4096;

  /// Parses text; on a syntax error (or a NUL byte, or nesting too deep) returns false with
  /// the reason, byte offset and JSON pointer in `error`.
  bool Parse(std::string_view text, std::string& error);
  /// The fast reader alone: false when it declines (a syntax error, or a number
  /// it cannot convert exactly), leaving the document unspecified.
  bool ParseFast(std::string_view text);
  /// The reference parser alone (what Parse falls back to).
  bool ParseReference(std::string_view text, std::string& error);
  JsonView root() const;
  /// The JSON pointer of a node ("/objects/2/components/0/trigger"); "" for the root.
  std::string PointerOf(uint32_t node) const;

 private:
  friend class JsonView;
  friend struct JsonDocAssembler;  // the three below fill the tables
  friend struct JsonDocBuilder;
  friend struct JsonDocReader;
  void Clear(size_t textSize);
  enum class Type : uint8_t { Null, Bool, Int, Unsigned, Float, String, Array, Object };
  struct Node {
    Type type = Type::Null;
    bool flag = false;
    uint32_t first = 0;  // string: offset in chars_; array/object: offset in links_
    uint32_t count = 0;  // string: length; array: elements; object: members
    union {
      int64_t i;
      uint64_t u;
      double d;
    } num{};
  };
  std::vector<Node> nodes_;
  std::vector<uint32_t> links_;    // array: element nodes; object: key node, value node, ...
  std::vector<uint32_t> parents_;  // container of each node (keys too); the root's is itself
  std::string chars_;
  uint32_t root_ = 0;
};

/// A value of a JsonDoc (cheap to copy). An invalid view stands for "absent".
class JsonView {
 public:
  JsonView() = default;
  JsonView(const JsonDoc* doc, uint32_t index) : doc_(doc), index_(index) {}

  bool valid() const { return doc_ != nullptr; }
  /// The node's index in its document (JsonDoc::PointerOf).
  uint32_t index() const { return index_; }
  bool is_null() const;
  bool is_boolean() const;
  bool is_number() const;
  bool is_number_integer() const;   ///< an integer literal (signed or unsigned)
  bool is_number_unsigned() const;  ///< an integer literal above the signed 64-bit range
  bool is_string() const;
  bool is_array() const;
  bool is_object() const;
  /// Kind for errors: "null", "bool", "integer", "number", "string", "array", "object".
  const char* kind() const;

  bool boolean() const;
  int64_t int64() const;
  uint64_t uint64() const;
  double number() const;
  std::string_view str() const;
  /// An integer's text (for errors).
  std::string dump() const;

  /// Elements of an array, members of an object.
  size_t size() const;
  JsonView operator[](size_t i) const;   ///< array element
  std::string_view key(size_t i) const;  ///< object member's key
  JsonView value(size_t i) const;        ///< object member's value
  /// An object's member by key; invalid when absent.
  JsonView find(std::string_view key) const;

 private:
  const JsonDoc::Node& node() const { return doc_->nodes_[index_]; }
  const JsonDoc* doc_ = nullptr;
  uint32_t index_ = 0;
};

}  // namespace wm
