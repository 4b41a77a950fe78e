#pragma once
// Reads a script's text as JSON, refusing what would make the reader or the
// run misbehave: a NUL byte (the library would stop there silently), nesting
// deeper than any real script (copies and matches of values recurse), and any
// JSON error of any kind (syntax, a number beyond a double) - each one a
// ScriptError naming the byte offset or JSON pointer.

#include <cstddef>
#include <string_view>

#include "app/trace.h"

namespace wm {

/// Deepest nesting of arrays and objects a script may hold.
inline constexpr size_t kScriptNestingLimit = 256;

/// The script's JSON; throws ScriptError (from app/script.h) for anything that is not a
/// well-formed, bounded JSON text.
Json ReadScriptJson(std::string_view text);

}  // namespace wm
