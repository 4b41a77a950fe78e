#pragma once
// The trace of a playthrough: JSON Lines, one event per line. Every event starts
// with t (unscaled seconds), gt (game time), f (frame) and ev (its kind); the
// README's "Trace format" section lists the kinds. It is read by tools and by
// the script's expectations, so its shape is kept stable.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wm {

/// JSON with members kept in the order written (events read left to right).
using Json = nlohmann::ordered_json;

/// Where an event happened.
struct TraceClock {
  double t = 0;    ///< unscaled seconds since the first frame
  double gt = 0;   ///< game time, seconds
  uint64_t f = 0;  ///< frames run so far
};

/// A float as the shortest decimal that reads back as the same float (0.001f prints 0.001).
Json FloatJson(float value);

/// Collects events, stamps them with the clock and writes each as one line.
class Trace {
 public:
  /// `clock` stamps each event; `out` (optional) receives each line as it happens.
  explicit Trace(std::function<TraceClock()> clock, std::ostream* out = nullptr);

  /// Records an event of kind `ev` with its fields (an object; may be empty).
  void Emit(const std::string& ev, Json fields = Json::object());
  /// Records an event stamped with `clock` instead of the current one (a step's event is
  /// stamped with the frame where it takes effect).
  void EmitAt(const TraceClock& clock, const std::string& ev, Json fields = Json::object());

  /// Keep events in memory for the expectations (default true; long runs turn it off).
  bool keep = true;
  /// Events kept so far, oldest first.
  const std::vector<Json>& events() const { return events_; }
  /// Called with every event after it is written (the play account reads them).
  void AddObserver(std::function<void(const Json&)> observer) { observers_.push_back(std::move(observer)); }

  /// The one-line text of an event, as written.
  static std::string Line(const Json& event);

 private:
  std::function<TraceClock()> clock_;
  std::ostream* out_;
  std::vector<Json> events_;
  std::vector<std::function<void(const Json&)>> observers_;
};

}  // namespace wm
