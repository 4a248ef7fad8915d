#pragma once
// CoinAnimation: one flying coin of the wallet. On its first frame it builds the keyframed clip
// "test": its local x and y pass through `start`, a bend point and `end` along smooth curves over
// `duration` seconds, and an event at `duration` calls Die(), which bursts 7 stars at `end`, plays
// the arrival sound and destroys the coin.

#include "platform/animation/LegacyAnimation.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"

class CoinAnimation : public Behaviour {
  COMPONENT(CoinAnimation)

 public:
  static constexpr int kArrivalStars = 7;
  static constexpr const char* kClipName = "test";

  Vector3 start, mid, end;
  float duration = 1;
  // Bursts on arrival.
  Ref<ParticleSystem> ps;
  // Plays the clip; the coin's own player, added on the first frame when the coin has none.
  Ref<LegacyAnimation> anim;

  // The arrival sound (the wallet sets it).
  static AudioClipPtr coinsSound;

  // The clip "test" for a coin with these points and duration.
  static std::shared_ptr<AnimationClip> BuildClip(Vector3 start, Vector3 mid, Vector3 end, float duration);

  void Start() override;
  void OnAnimationEvent(const std::string& name) override;
  void Die();
};
