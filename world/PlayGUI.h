#pragma once
// PlayGUI: an animation preview panel. One immediate-mode button per content,
// in a boxed column; a press plays the clip named by its caption on every
// model. Each model's "idle0" clip is moved to layer -1 at start so the
// buttons' clips, on layer 0, play above it instead of replacing it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/ui/gui_content.h"

namespace wm {

class PlayGUI : public Behaviour {
  WM_COMPONENT(PlayGUI, Behaviour)

  /// Name of the models' idle clip.
  static constexpr const char* kIdleClip = "idle0";
  /// Layer the idle clip is moved to, below the default layer 0.
  static constexpr int32_t kIdleLayer = -1;

  /// The models; each carries an Animation with an "idle0" clip. Editor-set.
  std::vector<Ref<Transform>> transforms;
  /// One button each; the caption is also the clip to play. Editor-set.
  std::vector<GuiContent> GUIContents;

  void Start() override;
  void OnGUI() override;

  static void Reflect(TypeInfo<PlayGUI>& t);
};

}  // namespace wm
