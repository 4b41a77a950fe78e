#pragma once
// Registers the animation, audio, camera and navigation-agent components with
// the global type registry, so scene files can name them.

namespace wm {

/// Registers Animator, Animation, AudioSource, Camera and NavMeshAgent (idempotent).
void RegisterAnimAudioNavTypes();

}  // namespace wm
