#pragma once
// Probes: what a script reads from the running game at one moment.

#include <string>

#include "app/script.h"
#include "app/trace.h"

namespace wm {

class Engine;
class KeyValueStore;

/// The result of one query, as JSON. Throws RunError when its object, component,
/// field or parameter is not there.
Json EvaluateProbe(Engine& engine, const ProbeQuery& query);

/// A query's result; `error` says why it is null when its object, component, field or
/// parameter is not there.
struct ProbeResult {
  Json value;
  std::string error;
};

/// The result of one query; never throws for what the running game lacks (a probe never
/// ends a run).
ProbeResult ReadProbe(Engine& engine, const ProbeQuery& query);

/// A stored value with its type (integer, float or text); null when the key is missing.
Json StoreValueJson(const KeyValueStore& store, const std::string& key);

}  // namespace wm
