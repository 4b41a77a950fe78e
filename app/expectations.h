#pragma once
// Checking a finished trace against a script's `expect` list.

#include <string>
#include <vector>

#include "app/script.h"
#include "app/trace.h"

namespace wm {

/// True when every member of `expected` is in `actual` with an equal value (objects match
/// as subsets at every depth, arrays element by element, numbers within 1e-5).
bool JsonMatches(const Json& expected, const Json& actual);

/// One message per failed expectation, in the script's order; empty when all hold.
std::vector<std::string> CheckExpectations(const std::vector<Expectation>& expect, const std::vector<Json>& events);

}  // namespace wm
