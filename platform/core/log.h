#pragma once
// The engine log: developer traces and errors. Nothing here reaches the player.

#include <functional>
#include <string>
#include <vector>

namespace wm {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// Text name of a level: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

/// One line of the engine log.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

/// An exception caught at a hook boundary: where it happened and what it said.
struct HookError {
  std::string object;     ///< name of the object whose component threw
  std::string component;  ///< component type name
  std::string hook;       ///< hook name ("Update", "Start", "sequence", "Invoke:Name", ...)
  std::string message;    ///< the exception's text
};

/// Collects log lines; tests read `entries`, the runner listens.
class Log {
 public:
  /// Keeps every line in `entries` (on by default; the long-running program may turn it off).
  bool capture = true;
  /// Echo lines to stderr as they come.
  bool echo = false;
  /// Lines captured so far, oldest first.
  std::vector<LogEntry> entries;

  void Info(const std::string& text) { Write(LogLevel::Info, text); }
  void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  void Error(const std::string& text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, const std::string& text);
  /// Reports an exception caught at a hook: an error line plus the structured record.
  void Hook(const HookError& error);

  /// Called for every line written (after capture).
  void AddListener(std::function<void(const LogEntry&)> listener) { listeners_.push_back(std::move(listener)); }
  /// Called for every hook error (the error line is written too).
  void AddHookErrorListener(std::function<void(const HookError&)> listener) {
    hookListeners_.push_back(std::move(listener));
  }

  /// Number of captured lines whose text equals `text` exactly.
  int Count(const std::string& text) const;
  /// Number of captured lines of a level.
  int Count(LogLevel level) const;
  /// True when some captured line contains `fragment`.
  bool Contains(const std::string& fragment) const;
  void Clear() { entries.clear(); }

 private:
  std::vector<std::function<void(const LogEntry&)>> listeners_;
  std::vector<std::function<void(const HookError&)>> hookListeners_;
};

}  // namespace wm
