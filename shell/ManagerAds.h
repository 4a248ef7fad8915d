#pragma once
// ManagerAds: the one door through which the game asks for adverts. No advert service is attached,
// so interstitials and rewarded videos are never ready: a request completes at once, or, with
// adverts switched on in the profile and the advert timer run out, the cross-promotion banner stands
// in and its close completes the request. Callers treat an advert as a step that may end at once.
//
// The static entry points (ShowAdThen, MoreAppsButtonActiveIfAny) are safe while no manager is in
// the scene: the request then completes at once, or nothing happens.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class MoreAppsButton;

class ManagerAds : public Behaviour {
  COMPONENT(ManagerAds)

 public:
  using Action = std::function<void()>;

  static Ref<ManagerAds> instance;

  float interstitialTime = 30;
  static bool interstitialTimeOut;
  static bool crossPromotionEnabled;
  // Percentage chance of the banner before an advert is even tried.
  static float crossPromotionProb;
  Ref<MoreAppsButton> moreApps;
  bool rewardEarned = false;
  static Action adCallback;
  static Action rewardCallback;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowAd(Action callback);
  bool IsInterstitialReady() const { return false; }
  bool IsRewardedVideoReady() const { return false; }
  bool ShowRewardedVideo(Action rewardAction);
  bool ShowInterstitial(const std::string& placement);
  void ShowCrossPromotion();
  void LoadAds();
  void OpenMenu();
  void moreAppsButtonActive(bool b);
  void loadGame(const std::string& sceneName);

  // Runs the pending completion once and clears it (the banner's close does this).
  static void CompletePendingAd();

  // With a manager: ShowAd(callback). Without one: the callback runs at once.
  static void ShowAdThen(Action callback);
  // With a manager: moreAppsButtonActive(b). Without one: nothing.
  static void MoreAppsButtonActiveIfAny(bool b);
  static bool RewardedVideoReady() { return instance && instance->IsRewardedVideoReady(); }

 private:
  // Waits interstitialTime of game time, then marks the advert timer run out.
  Routine AdvertTimer();
  void RestartAdvertTimer();
  RoutineHandle timer_;
};
