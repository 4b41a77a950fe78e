#include "platform/register_platform.h"

#include "platform/anim/register_anim_audio_nav.h"
#include "platform/ui/register_ui.h"
#include "platform/packages/register_packages.h"

namespace wm {

void RegisterPlatformTypes() {
  RegisterAnimAudioNavTypes();
  RegisterUiTypes();
  RegisterPackageTypes();
}

}  // namespace wm
