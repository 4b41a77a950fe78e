#pragma once
// Checking a finished trace against a script's `expect` list.

#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/trace.h"

namespace wm {

/// Two numbers match by default when they differ by at most this fraction of the larger...
inline constexpr double kRelativeTolerance = 1e-6;
/// ...or, near 0, by at most this much (small enough to tell 0.00001 from 0).
inline constexpr double kAbsoluteFloor = 1e-7;
/// Default tolerance of a rotation, degrees (the angle between the two orientations).
inline constexpr double kRotationToleranceDegrees = 0.01;

/// How numbers are compared.
struct MatchTolerance {
  /// Absolute difference allowed (degrees for rotations); none: the relative default above.
  std::optional<double> absolute;
};

/// True when every member of `expected` is in `actual` with an equal value: objects match
/// as subsets at every depth, arrays element by element, numbers within the tolerance. A
/// member named like a rotation query ("rotation Path") compares its Euler angles as
/// orientations.
bool JsonMatches(const Json& expected, const Json& actual, const MatchTolerance& tolerance = {});

/// One message per failed expectation, in the script's order; empty when all hold.
std::vector<std::string> CheckExpectations(const std::vector<Expectation>& expect, const std::vector<Json>& events);

}  // namespace wm
