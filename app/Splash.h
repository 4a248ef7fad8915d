#pragma once
// The opening sequence: the maker's panel with its animated logo and jingle, then the partner's
// logo, each faded in and out through a white foreground, then the transition to the lobby.

#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;
class SkeletonAnimation;

class Splash : public Behaviour {
  COMPONENT(Splash)

 public:
  // Full-screen image faded between opaque and transparent white.
  Ref<Image> foreground;
  // The first logo panel and its animated logo.
  Ref<GameObject> panel;
  Ref<SkeletonAnimation> panelAnimation;
  // The second logo.
  Ref<GameObject> logoVantor;
  // The jingle played with the first panel.
  AudioClipPtr wobblecrestyeah;
  // The wallet step of the opening: hides the wallet (the scene binds the wallet's Hide here).
  EventList hideWallet;

  // Seconds of each fade and of the holds.
  static constexpr float kFadeTime = 0.5f;

  void Start() override;

 private:
  Routine Sequence();
  // Fades the foreground between the two whites frame by frame, starting one frame from now.
  Routine FadeForeground(float fromAlpha, float toAlpha);
};
