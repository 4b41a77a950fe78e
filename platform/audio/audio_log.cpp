/*
 * Passes each play to the listeners even when capture is off, and counts the stored ones.
 */
#include "platform/audio/audio_log.h"

namespace wm {

void AudioLog::Record(const AudioPlay& play) {
  if (capture) entries.push_back(play);
  for (auto& l : listeners_) l(play);
}

int AudioLog::Count(const std::string& clip) const {
  int n = 0;
  for (auto& e : entries)
    if (e.clip == clip) ++n;
  return n;
}

}  // namespace wm
