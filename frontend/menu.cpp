/*
 * Handles the main menu's buttons, which scene files bind by the names listed in Reflect. Leaving
 * takes two steps: exit opens the popup, and its answers either quit the app or start a sequence
 * that hides the popup again.
 */
#include "frontend/menu.h"

#include "platform/core/engine.h"
#include "platform/packages/ads_sdk.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"

namespace wm {

void menu::Reflect(TypeInfo<menu>& t) {
  t.Field("exitpopup", &menu::exitpopup)
      .Method("play", &menu::play)
      .Method("rateus", &menu::rateus)
      .Method("exit", &menu::exit)
      .Method("exityes", &menu::exityes)
      .Method("exitno", &menu::exitno);
}

void menu::Start() {
  // Home from a paused level arrives here at 0.001.
  engine().time.SetTimeScale(1);
}

void menu::play() {
  Ads(engine()).ShowInterstitial(kPlayInterstitial);
  engine().scenes.LoadScene("levelselecion");
}

void menu::rateus() {
  AppService& app = engine().Service<AppService>();
  app.OpenURL(app.StoreAddress());
}

void menu::exit() {
  Ads(engine()).ShowInterstitial(kExitInterstitial);
  exitpopup->SetActive(true);
}

void menu::exityes() { engine().Service<AppService>().Quit(); }

void menu::exitno() { StartSequence(closeexit()); }

// The wait counts scaled time, so it relies on Start having put the scale back to 1; at 0.001 this
// one second would last about 1000.
Sequence menu::closeexit() {
  co_await Wait(kExitPopupLinger);
  exitpopup->SetActive(false);
}

}  // namespace wm
