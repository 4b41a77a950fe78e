#include "platform/register_platform.h"

#include "platform/anim/register_anim_audio_nav.h"

namespace wm {

void RegisterPlatformTypes() {
  RegisterAnimAudioNavTypes();
}

}  // namespace wm
