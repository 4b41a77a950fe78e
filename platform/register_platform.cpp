/*
 * Gathers the registration of all component groups into one call, running five functions in fixed
 * order: animation, audio and navigation first, packages last.
 */
#include "platform/register_platform.h"

#include "platform/anim/register_anim_audio_nav.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/ui/register_ui.h"
#include "platform/packages/register_packages.h"

namespace wm {

void RegisterPlatformTypes() {
  RegisterAnimAudioNavTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterPackageTypes();
}

}  // namespace wm
