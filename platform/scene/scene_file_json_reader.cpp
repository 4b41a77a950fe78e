// The fast path for reading a scene file's JSON.
//
// A strict, single pass over the text into JsonDoc's flat tables. It only ever
// accepts what the reference parser (nlohmann) accepts; anything it is not sure
// of (a syntax error, a number it cannot convert exactly) makes it decline, and
// JsonDoc::Parse then runs the reference parser, which gives the result or the
// error message. Nesting is handled with explicit stacks, never recursion, so a
// deeply nested file cannot exhaust the call stack.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/scene/scene_file_json_assembler.h"

namespace wm {

struct JsonDocReader {
  using Type = JsonDoc::Type;

  JsonDocReader(JsonDoc& d, std::string_view text)
      : doc(d), tables(d), p(text.data()), end(text.data() + text.size()) {}

  bool Run() {
    if (p != end && static_cast<unsigned char>(*p) == 0xEF) {  // a UTF-8 byte order mark may lead
      if (end - p < 3 || static_cast<unsigned char>(p[1]) != 0xBB || static_cast<unsigned char>(p[2]) != 0xBF)
        return false;
      p += 3;
    }
    SkipSpace();
    bool opened = false;
    if (!Value(opened)) return false;
    while (!tables.open.empty()) {
      const char close = tables.InObject() ? '}' : ']';
      SkipSpace();
      if (p == end) return false;
      if (opened) {  // just after '{' or '['
        if (*p == close) {
          ++p;
          tables.Close();
          opened = false;
        } else if (!Element(opened)) {
          return false;
        }
        continue;
      }
      if (*p == ',') {
        ++p;
        SkipSpace();
        if (!Element(opened)) return false;
      } else if (*p == close) {
        ++p;
        tables.Close();
      } else {
        return false;
      }
    }
    SkipSpace();
    return p == end;
  }

 private:
  void SkipSpace() {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  }

  // One member of the innermost object ("key": value) or one element of an array.
  bool Element(bool& opened) {
    if (tables.InObject()) {
      if (p == end || *p != '"' || !String()) return false;
      SkipSpace();
      if (p == end || *p != ':') return false;
      ++p;
      SkipSpace();
    }
    return Value(opened);
  }

  bool Value(bool& opened) {
    opened = false;
    if (p == end) return false;
    switch (*p) {
      case '{':
      case '[':
        if (tables.TooDeep()) return false;  // the reference parser reports it
        tables.Open(*p++ == '{' ? Type::Object : Type::Array);
        opened = true;
        return true;
      case '"': return String();
      case 't':
        if (!Literal("true")) return false;
        doc.nodes_[tables.Add(Type::Bool)].flag = true;
        return true;
      case 'f':
        if (!Literal("false")) return false;
        tables.Add(Type::Bool);
        return true;
      case 'n':
        if (!Literal("null")) return false;
        tables.Add(Type::Null);
        return true;
      default: return Number();
    }
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end - p) < word.size() || std::memcmp(p, word.data(), word.size()) != 0) return false;
    p += word.size();
    return true;
  }

  // A string (a value or a key) from its opening quote; decoded into chars_.
  bool String() {
    ++p;
    const auto start = static_cast<uint32_t>(doc.chars_.size());
    for (;;) {
      const char* run = p;
      while (p != end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p;
      }
      doc.chars_.append(run, p);
      if (p == end) return false;
      const auto c = static_cast<unsigned char>(*p);
      if (c == '"') {
        ++p;
        break;
      }
      if (c < 0x20) return false;  // control characters must be escaped
      if (c == '\\') {
        if (!Escape()) return false;
      } else if (!Utf8Sequence()) {
        return false;
      }
    }
    tables.AddString(start, static_cast<uint32_t>(doc.chars_.size() - start));
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes, copied as it is.
  bool Utf8Sequence() {
    const auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
    const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; };
    const unsigned char c = b(0);
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (in(c, 0xC2, 0xDF)) length = 2;
    else if (c == 0xE0) length = 3, lo = 0xA0;
    else if (in(c, 0xE1, 0xEC) || in(c, 0xEE, 0xEF)) length = 3;
    else if (c == 0xED) length = 3, hi = 0x9F;
    else if (c == 0xF0) length = 4, lo = 0x90;
    else if (in(c, 0xF1, 0xF3)) length = 4;
    else if (c == 0xF4) length = 4, hi = 0x8F;
    else return false;
    if (end - p < length || !in(b(1), lo, hi)) return false;
    for (int i = 2; i < length; ++i)
      if (!in(b(i), 0x80, 0xBF)) return false;
    doc.chars_.append(p, p + length);
    p += length;
    return true;
  }

  bool Escape() {
    if (end - p < 2) return false;
    const char e = p[1];
    p += 2;
    switch (e) {
      case '"': doc.chars_ += '"'; return true;
      case '\\': doc.chars_ += '\\'; return true;
      case '/': doc.chars_ += '/'; return true;
      case 'b': doc.chars_ += '\b'; return true;
      case 'f': doc.chars_ += '\f'; return true;
      case 'n': doc.chars_ += '\n'; return true;
      case 'r': doc.chars_ += '\r'; return true;
      case 't': doc.chars_ += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate on its own
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
      p += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code);
    return true;
  }

  bool Hex4(uint32_t& code) {
    if (end - p < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const char c = *p++;
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      code = code * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  }

  void AppendUtf8(uint32_t code) {
    std::string& s = doc.chars_;
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | (code >> 6));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the reference parser types it:
  // integers that fit 64 bits stay integers, the rest are doubles.
  bool Number() {
    const char* start = p;
    const auto digit = [&] { return p != end && *p >= '0' && *p <= '9'; };
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (!digit()) return false;
    if (*p == '0') ++p;
    else
      while (digit()) ++p;
    bool integer = true;
    if (p != end && *p == '.') {
      ++p;
      if (!digit()) return false;
      while (digit()) ++p;
      integer = false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p != end && (*p == '+' || *p == '-')) ++p;
      if (!digit()) return false;
      while (digit()) ++p;
      integer = false;
    }
    if (integer) {
      if (negative) {
        int64_t v = 0;
        auto r = std::from_chars(start, p, v);
        if (r.ec == std::errc() && r.ptr == p) {
          doc.nodes_[tables.Add(Type::Int)].num.i = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        auto r = std::from_chars(start, p, v);
        if (r.ec == std::errc() && r.ptr == p) {
          // Values that fit are kept signed, so one range check serves both.
          if (v <= static_cast<uint64_t>(INT64_MAX)) doc.nodes_[tables.Add(Type::Int)].num.i = static_cast<int64_t>(v);
          else doc.nodes_[tables.Add(Type::Unsigned)].num.u = v;
          return true;
        }
      }
      // Too large for 64 bits: a double, as the reference parser reads it.
    }
    double d = 0;
    auto r = std::from_chars(start, p, d);
    if (r.ec != std::errc() || r.ptr != p) return false;  // out of range: let the reference parser decide
    doc.nodes_[tables.Add(Type::Float)].num.d = d;
    return true;
  }

  JsonDoc& doc;
  JsonDocAssembler tables;
  const char* p;
  const char* end;
};

bool JsonDoc::ParseFast(std::string_view text) {
  Clear(text.size());
  JsonDocReader reader(*this, text);
  return reader.Run();
}

}  // namespace wm
