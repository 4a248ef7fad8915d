#pragma once
// The rose shampoo's show: rubbed on the character, the shampoo turns the water pink and a big heart
// balloon blows up beside the character, a little every physics step, with a squeaky inflating
// sound, while the character looks sweet. Full (about 200 steps, contact after contact), it bursts
// with a bang, sparkles and a pink flash; the character is surprised, then dances, and for the 5 s
// of the burst rubbing does nothing. The inflating sound stops when the shampoo leaves, and with
// the show.

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Running.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/particles/ParticleSystem.h"

class ShampooAnimationRose : public BathSaltAnimation {
  COMPONENT(ShampooAnimationRose)

 public:
  BathItemColor _bathType = BathItemColor::ROSE;
  Ref<GameObject> _bigHeart;
  Ref<ParticleSystem> _heartExplosionParticles;
  AudioClipPtr _inflateBalloonSFX, _explodeSFX, _magicSpellSFX;
  // The looping inflate sound while it plays.
  Running<Ref<AudioSource>> _inflateBallonAS;
  Running<bool> _isExploding = false;

  static constexpr float kGrowth = 0.005f;
  static constexpr Color kFlashFrom{1, 0.7490196f, 0.85490197f, 0};
  static constexpr Color kFlashTo{1, 0.7490196f, 0.85490197f, 0.7f};
  static constexpr float kFlashRise = 0.05f, kFlashTime = 0.1f;
  static constexpr float kSurprise = 0.7f, kDance = 4.3f;

  void Awake() override;
  void OnDestroy() override;

  // The burst's bang and sparkle while they sound (stopped with the show).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 protected:
  Routine AnimationIn() override;
  Routine ContactEffectIn() override;
  Routine ContactEffectStay() override;
  Routine ContactEffectOut() override;

 private:
  Routine Burst();
  void StopInflating();
};
