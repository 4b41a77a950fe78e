#include "app/trace_hooks.h"

#include <memory>

#include "app/probes.h"
#include "app/trace.h"
#include "platform/audio/audio_log.h"
#include "platform/core/engine.h"
#include "platform/packages/ads_sdk.h"
#include "platform/packages/android_bridge.h"
#include "platform/packages/app_service.h"
#include "platform/store/key_value_store.h"

namespace wm {

namespace {

// The app service off-device, telling the trace what it records.
class TracedAppService final : public AppService {
 public:
  explicit TracedAppService(Trace& trace) : trace_(trace) {}
  void OpenURL(const std::string& address) override {
    AppService::OpenURL(address);
    trace_.Emit("url", {{"address", address}});
  }
  void Quit() override {
    AppService::Quit();
    trace_.Emit("quit");
  }

 private:
  Trace& trace_;
};

const char* AdOp(AdCall call) {
  switch (call) {
    case AdCall::LoadRewarded: return "load";
    case AdCall::IsRewardedAvailable: return "available";
    case AdCall::ShowRewarded: return "show_rewarded";
    case AdCall::ShowInterstitial: return "show_interstitial";
    case AdCall::RewardedCompleted: return "completed";
    case AdCall::AddCompletedListener: return nullptr;  // bookkeeping, not an advert
  }
  return nullptr;
}

}  // namespace

bool QuitRequested(Engine& engine) {
  auto* app = engine.FindService<AppService>();
  return app && app->quitRequests > 0;
}

void InstallTraceHooks(Engine& engine, Trace& trace, const PlatformSetup& setup) {
  Trace* t = &trace;

  engine.log.AddListener([t](const LogEntry& e) {
    t->Emit("log", {{"level", LogLevelName(e.level)}, {"text", e.text}});
  });
  engine.log.AddHookErrorListener([t](const HookError& e) {
    t->Emit("error", {{"object", e.object}, {"component", e.component}, {"hook", e.hook}, {"message", e.message}});
  });
  engine.time.AddTimeScaleListener([t](float v) { t->Emit("timescale", {{"value", FloatJson(v)}}); });
  engine.scenes.AddActivatedListener([t](const std::string& name) { t->Emit("scene", {{"name", name}}); });
  KeyValueStore* store = &engine.store();
  // Typed, as the store holds it: an integer pref reads as a number in the trace.
  store->SetListener([t, store](const std::string& key, const std::string&) {
    t->Emit("pref", {{"key", key}, {"value", StoreValueJson(*store, key)}});
  });
  // The trace hears every sound and advert call as it happens, so the engine's own records
  // of them (kept for tests) are not kept here: a long run must not grow with each level.
  engine.Service<AudioLog>().capture = false;
  engine.Service<AudioLog>().AddListener([t](const AudioPlay& p) {
    t->Emit("cue", {{"clip", p.clip}, {"source", p.source}, {"oneShot", p.oneShot}});
  });

  auto ads = std::make_shared<OffDeviceAds>(engine);
  ads->capture = false;
  for (int p : setup.adsReady)
    if (p >= 0 && p < kAdPlacementCount) ads->rewardedReady[static_cast<size_t>(p)] = true;
  ads->rewardedDuration = setup.rewardedSeconds;
  ads->SetRequestListener([t](const AdRequest& r) {
    const char* op = AdOp(r.call);
    if (!op) return;
    Json fields = {{"op", op}, {"placement", r.placement}};
    if (r.call == AdCall::IsRewardedAvailable) fields["answer"] = r.answer;
    t->Emit("ad", std::move(fields));
  });
  engine.SetService<AdsSdk>(ads);

  auto app = std::make_shared<TracedAppService>(trace);
  app->isMobilePlatform = setup.mobile;
  engine.SetService<AppService>(app);

  if (auto* android = dynamic_cast<OffDeviceAndroid*>(&Android(engine)))
    android->SetIntentListener([t](const AndroidIntent& intent) {
      Json extras = Json::object();
      for (auto& [name, value] : intent.extras) extras[name] = value;
      t->Emit("share", {{"action", intent.action}, {"type", intent.type}, {"extras", extras}});
    });
}

}  // namespace wm
