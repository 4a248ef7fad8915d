/*
 * Routes a request for an advert into one pending completion, adCallback, which ends at once or
 * when the cross-promotion banner closes. ShowAd stores the callback, tests the profile's advert
 * flag and the timer, then hands over to ShowCrossPromotion, whose MoreAppsButton calls
 * CompletePendingAd later. Showing the banner starts the countdown afresh. The callbacks and flags
 * are static and shared by all callers, while instance tells whether a manager is in the scene.
 */
#include "shell/ManagerAds.h"

#include <sstream>

#include "app/BuildSettings.h"
#include "app/ManagerSound.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "shell/MoreAppsButton.h"

Ref<ManagerAds> ManagerAds::instance;
bool ManagerAds::interstitialTimeOut = false;
bool ManagerAds::crossPromotionEnabled = true;
float ManagerAds::crossPromotionProb = 0;
ManagerAds::Action ManagerAds::adCallback;
ManagerAds::Action ManagerAds::rewardCallback;

namespace {
bool AdvertsOn() { return ManagerUser::UserInfo && ManagerUser::UserInfo->Advertisement; }
}  // namespace

void ManagerAds::Awake() {
  // A second manager removes itself and leaves the first in charge; the identity test in OnDestroy
  // keeps its end from touching the pending callback.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = Ref<ManagerAds>(this);
}

void ManagerAds::Start() { RestartAdvertTimer(); }

void ManagerAds::OnDestroy() {
  if (instance.get() == this) {
    // Cleared before the callback runs, so a callback that calls ShowAdThen finds no manager and
    // completes at once.
    instance = {};
    // A request that waited on this manager's banner would never finish: finish it now.
    CompletePendingAd();
    rewardCallback = nullptr;
  }
}

void ManagerAds::RestartAdvertTimer() {
  // Without the stop, an earlier countdown could set interstitialTimeOut before the new wait is
  // over.
  timer_.Stop();
  timer_ = StartRoutine(AdvertTimer());
}

Routine ManagerAds::AdvertTimer() {
  interstitialTimeOut = false;
  co_await Wait(interstitialTime);
  interstitialTimeOut = true;
  Log::Warning("Interstitial READY!");
}

void ManagerAds::CompletePendingAd() {
  // The callback is moved out and the static emptied before the call, so a callback that calls
  // ShowAd can store a new request without losing it afterwards.
  Action pending = std::move(adCallback);
  adCallback = nullptr;
  if (pending) pending();
}

void ManagerAds::ShowAd(Action callback) {
  Log::Info("Show Interstitial ad");
  // A request still waiting on the banner is completed before the new one takes its place, so no
  // caller is left waiting for ever.
  CompletePendingAd();
  adCallback = std::move(callback);
  moreAppsButtonActive(false);
  if (!AdvertsOn() || !interstitialTimeOut) {
    Log::Info("ADTEST: F");
    CompletePendingAd();
    return;
  }
  Log::Info("ADTEST: A");
  float r = Random::value() * 100;
  std::ostringstream text;
  text << "ADTEST r=" << r;
  Log::Info(text.str());
  // With crossPromotionProb at 25, a draw of 0.2 gives r = 20 and enters here, while 0.6 gives 60
  // and goes on to the second test.
  if (crossPromotionEnabled && r < crossPromotionProb) {
    Log::Info("ADTEST: B");
    ShowCrossPromotion();
    return;
  }
  (void)IsInterstitialReady();
  if (crossPromotionEnabled) {
    Log::Info("ADTEST: D");
    ShowCrossPromotion();
  } else {
    Log::Info("ADTEST: E");
    CompletePendingAd();
  }
  LoadAds();
}

bool ManagerAds::ShowRewardedVideo(Action rewardAction) {
  rewardEarned = false;
  rewardCallback = std::move(rewardAction);
  Log::Warning("Rewarded not loaded");
  LoadAds();
  return false;
}

bool ManagerAds::ShowInterstitial(const std::string&) {
  if (AdvertsOn()) {
    Log::Warning("Interstital not loaded");
    LoadAds();
    RestartAdvertTimer();
  }
  return false;
}

void ManagerAds::ShowCrossPromotion() {
  Log::Info("SHOW CROSS PROMOTION");
  if (moreApps)
    moreApps->ShowBanner();
  else
    CompletePendingAd();  // no banner to stand in: the request ends here
  RestartAdvertTimer();
  ManagerSound::StopNarration();
}

void ManagerAds::LoadAds() { Log::Info("LoadAds..."); }

void ManagerAds::OpenMenu() {
  Log::Warning("ManagerAds: Open menu");
  moreAppsButtonActive(true);
}

void ManagerAds::moreAppsButtonActive(bool b) {
  if (!moreApps) return;
  Transform* t = moreApps->transform();
  if (t->childCount() == 0) return;
  // PanelLoader sets moreAppsReady once it has stored an app. A call made before that hides the
  // child, and a later call is needed to show it.
  bool show = !BuildSettings::Free && b && MoreAppsButton::moreAppsReady;
  t->GetChild(0)->gameObject()->SetActive(show);
}

void ManagerAds::loadGame(const std::string& sceneName) {
  Log::Info("Loading: " + sceneName);
  Transition::Load(sceneName);
  ManagerUser::DataSave();
}

void ManagerAds::ShowAdThen(Action callback) {
  if (instance)
    instance->ShowAd(std::move(callback));
  else if (callback)
    callback();
}

void ManagerAds::MoreAppsButtonActiveIfAny(bool b) {
  if (instance) instance->moreAppsButtonActive(b);
}
