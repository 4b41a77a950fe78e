#include "app/script_json.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/script.h"

namespace wm {

namespace {

// A first pass over the events of the text: finds the pointer of the first problem
// without building anything, so fifty megabytes of '[' cost one small stack.
class ScriptJsonScan final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool key(string_t& k) override {
    open_.back().key = k;
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();
    const auto cut = what.find("] ");  // drop the library's "[json.exception.parse_error.101] "
    if (cut != std::string::npos) what = what.substr(cut + 2);
    error_ = "script is not JSON: " + what + " (at byte " + std::to_string(position) + Where() + ")";
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Level {
    bool object = false;
    size_t next = 0;  // arrays: index of the next element
    std::string key;  // objects: the member being read
  };

  // The pointer of the value being read: every open level names its current entry.
  std::string Pointer() const {
    std::string s;
    for (const Level& l : open_) {
      s += '/';
      if (!l.object) {
        s += std::to_string(l.next);
        continue;
      }
      for (char c : l.key) s += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return s;
  }
  std::string Where() const { return open_.empty() ? "" : ", " + Pointer(); }

  bool Value() {
    if (!open_.empty() && !open_.back().object) ++open_.back().next;
    return true;
  }
  bool Open(bool object) {
    if (open_.size() >= kScriptNestingLimit) {
      error_ = (open_.empty() ? std::string("script") : Pointer()) + ": nested deeper than " +
               std::to_string(kScriptNestingLimit) + " levels";
      return false;
    }
    open_.push_back(Level{object, 0, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return Value();
  }

  std::vector<Level> open_;
  std::string error_;
};

}  // namespace

Json ReadScriptJson(std::string_view text) {
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    const auto offset = static_cast<const char*>(nul) - text.data();
    throw ScriptError("script is not JSON: a NUL byte at byte " + std::to_string(offset));
  }
  ScriptJsonScan scan;
  if (!Json::sax_parse(text, &scan)) throw ScriptError(scan.error().empty() ? "script is not JSON" : scan.error());
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw ScriptError(std::string("script is not JSON: ") + e.what());  // the scan accepted it; kept as a guard
  }
}

}  // namespace wm
