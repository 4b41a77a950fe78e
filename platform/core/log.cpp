/*
 * Passes a log line to stderr if echo is on, then to the listeners, then into the captured
 * entries, which the counting and searching methods scan.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace wm {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
  LogEntry entry{level, text};
  if (echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  for (auto& l : listeners_) l(entry);
  // Comes last because the move empties the entry the listeners read; with capture off, later
  // counts and searches miss this line.
  if (capture) entries.push_back(std::move(entry));
}

void Log::Hook(const HookError& e) {
  // For example "Door (Lock.Update): no key"; plain listeners get this before hook listeners run.
  Write(LogLevel::Error, e.object + " (" + e.component + "." + e.hook + "): " + e.message);
  for (auto& l : hookListeners_) l(e);
}

int Log::Count(const std::string& text) const {
  int n = 0;
  for (auto& e : entries) n += e.text == text;
  return n;
}

int Log::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : entries) n += e.level == level;
  return n;
}

bool Log::Contains(const std::string& fragment) const {
  for (auto& e : entries)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace wm
