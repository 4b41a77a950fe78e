#pragma once
// LoadingBarScript: the loading screen. Loads the gameplay scene in the
// background and fills the bar with the load's progress once per frame; the
// gameplay scene replaces this one as soon as it is built.

#include <string>

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class Image;
class Text;

class LoadingBarScript : public Behaviour {
  WM_COMPONENT(LoadingBarScript, Behaviour)

  /// The scene loaded behind the bar.
  static constexpr const char* kGameplayScene = "1";
  /// What the screen's text says when the gameplay scene cannot be loaded.
  static constexpr const char* kLoadFailedText = "The level could not be loaded.";

  /// The screen's text; it says so when the load fails. Editor-set.
  Ref<Text> m_Text;
  /// The progress bar, a filled image: its fill shows the load's progress (0..1). Editor-set.
  Ref<Image> loadingbar;

  void Start() override;

  /// Progress as the log line writes it: shortest decimal form ("0", "0.45", "1").
  static std::string FormatProgress(float progress);

  static void Reflect(TypeInfo<LoadingBarScript>& t);

 private:
  Sequence LoadScene();
};

}  // namespace wm
