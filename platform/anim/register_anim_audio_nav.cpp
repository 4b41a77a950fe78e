#include "platform/anim/register_anim_audio_nav.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/gait.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/camera.h"

namespace wm {

void RegisterAnimAudioNavTypes() {
  Registry& r = Registry::Global();
  r.Register<Animator>();
  r.Register<Animation>();
  r.Register<Gait>();
  r.Register<AudioSource>();
  r.Register<Camera>();
  r.Register<NavMeshAgent>();
}

}  // namespace wm
