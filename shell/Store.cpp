#include "shell/Store.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "shell/ManagerAds.h"
#include "shell/ParentalControl.h"
#include "shell/Wallet.h"
#include "toolkit/tween/CodeAnimation.h"

Ref<Store> Store::instance;
bool Store::storeOpened = false;
int Store::bonusReward = 500;

void Store::Awake() {
  if (instance && instance.get() != this) {
    // A shop that is closing gives way to the one asked for now (a touch on the wallet during its
    // slide-out); an open one stays and the new one goes.
    if (!instance->closing_) {
      Destroy(gameObject());
      return;
    }
    Destroy(instance->gameObject());
  }
  instance = Ref<Store>(this);
}

void Store::Start() {
  storeOpened = true;
  if (loadingScreen) loadingScreen->SetActive(false);
  if (bonusRewardText) bonusRewardText->text = std::to_string(bonusReward);
  if (watchAdButton && !ManagerAds::RewardedVideoReady()) watchAdButton->SetActive(false);
  if (tintImage) {
    // The colour set in the scene replaces the default color2, so the fade-in ends on it and the
    // fade-out in Close starts from it.
    color2 = tintImage->color;
    tint_ = StartRoutine(Tint(color1, color2, kTintTime));
  }
}

void Store::Update() {
  if (!ParentalControl::OpenThisFrame() && Input::GetKeyDown(KeyCode::Escape)) Close();
}

void Store::OnDestroy() {
  // The shop may go with a scene load while it is open.
  if (instance.get() == this) {
    instance = {};
    storeOpened = false;
  }
}

Routine Store::Tint(Color from, Color to, float time) {
  // The frame times add up a hair short of their decimal sum; the last frame still lands on `to`.
  for (float t = 0; t + 1e-5f < time; t += Time::deltaTime()) {
    if (tintImage) tintImage->color = Color::Lerp(from, to, t / time);
    co_await NextFrame();
  }
  if (tintImage) tintImage->color = to;
}

void Store::Close() {
  // closing_ makes a second call do nothing; otherwise the animations and Closing would be started
  // twice.
  if (ParentalControl::parentalControlOpened || closing_) return;
  closing_ = true;
  storeOpened = false;
  if (loadingScreen) loadingScreen->SetActive(false);
  if (background)
    CodeAnimation::Animate(background->transform(), kSlideTime, CodeAnimation::CurveType::IN_OUT_SINE,
                           CodeAnimation::AnimateOptions{.y = 10.0f});
  // The fade-in may still be running, and two routines would then write the colour in the same
  // frames.
  tint_.Stop();
  if (tintImage) tint_ = StartRoutine(Tint(color2, color1, kTintTime));
  StartRoutine(Closing());
}

Routine Store::Closing() {
  co_await WaitRealtime(kCloseDelay);
  if (instance.get() == this) instance = {};
  Destroy(gameObject());
}

void Store::ClickWatchAd() {
  Log::Info("Store: ClickWatchAd");
  if (!ManagerAds::RewardedVideoReady()) {
    Log::Warning("No rewarded video ready");
    return;
  }
  ManagerAds::instance->ShowRewardedVideo([] {
    // The wallet is looked up when the reward arrives, not when the button is pressed, since it
    // may have gone by then.
    if (Wallet::instance) Wallet::instance->ScorePoints(bonusReward, 0);
  });
}
