#pragma once
// Store: the shop overlay. It dims the game with a tint that fades in over 0.3 s, offers a rewarded
// video for a coin bonus when one is ready (never in this build, so its button hides), and closes
// with its close button or the back key: the panel slides up, the tint fades out, and 0.42 s of
// real time later the shop's object goes. While the parental gate is open the shop stays.

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class SpriteRenderer;
class Text;

class Store : public Behaviour {
  COMPONENT(Store)

 public:
  static Ref<Store> instance;
  static bool storeOpened;
  static int bonusReward;

  Ref<Text> bonusRewardText;
  Ref<GameObject> watchAdButton;
  Ref<GameObject> loadingScreen;
  Ref<SpriteRenderer> tintImage;
  Ref<GameObject> background;
  Color color1{0, 0, 0, 0};
  Color color2{0, 0, 0, 0.6f};
  AudioClipPtr narration;

  static constexpr float kTintTime = 0.3f;
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kCloseDelay = 0.42f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ClickWatchAd();
  void Close();

 private:
  Routine Tint(Color from, Color to, float time);
  Routine Closing();
  RoutineHandle tint_;
  bool closing_ = false;
};
