#include "frontend/LoadingBarScript.h"

#include <charconv>
#include <memory>

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wm {

void LoadingBarScript::Reflect(TypeInfo<LoadingBarScript>& t) {
  t.Field("m_Text", &LoadingBarScript::m_Text).Field("loadingbar", &LoadingBarScript::loadingbar);
}

void LoadingBarScript::Start() { StartSequence(LoadScene()); }

std::string LoadingBarScript::FormatProgress(float progress) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, progress);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

Sequence LoadingBarScript::LoadScene() {
  // One frame first, so the loading screen is drawn before the load starts.
  co_await NextFrame();
  Engine& e = engine();
  std::shared_ptr<AsyncOperation> op = e.scenes.LoadSceneAsync(kGameplayScene);
  op->allowSceneActivation = true;
  e.log.Info("Pro :" + FormatProgress(op->progress()));
  // Activation unloads this scene, and this sequence with it; the last fill drawn
  // is the last progress seen, which need not be full.
  while (!op->isDone() && !op->failed()) {
    loadingbar->SetFillAmount(op->progress());
    co_await NextFrame();
  }
  // A load that failed (the error line names the file and why) must not look like one
  // still going: the screen says so and stays.
  if (op->failed() && m_Text) m_Text->text = kLoadFailedText;
}

}  // namespace wm
