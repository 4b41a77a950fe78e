/*
 * Gives the global registry the component types of several subsystems through a single function,
 * with one Register call per type.
 */
#include "platform/anim/register_anim_audio_nav.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/gait.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_settings.h"
#include "platform/audio/speed_sound.h"
#include "platform/audio/trigger_sound.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/render/camera.h"

namespace wm {

// The types are listed by hand: a new one joins by its header include and a Register line of its
// own.
void RegisterAnimAudioNavTypes() {
  Registry& r = Registry::Global();
  r.Register<Animator>();
  r.Register<Animation>();
  r.Register<Gait>();
  r.Register<AudioSource>();
  r.Register<AudioListener>();
  r.Register<SoundSettings>();
  r.Register<SpeedSound>();
  r.Register<TriggerSound>();
  r.Register<Camera>();
  r.Register<NavMeshAgent>();
  r.Register<NavMeshSurface>();
}

}  // namespace wm
