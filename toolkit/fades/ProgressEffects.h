#pragma once
// ProgressEffects: the rewards and penalties of a level: a burst of celebration particles at a
// point, and a brief translucent overlay for a wrong move. The first instance created while none
// is alive registers as ProgressEffects::Instance; later ones stay alive but unregistered.
// Missing scene data (no emitter template, no overlay, no clips) silently skips that part.

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class ProgressEffects : public Behaviour {
  COMPONENT(ProgressEffects)

 public:
  static constexpr int kBurstParticles = 200;
  static constexpr float kOverlayRise = 0.1f;
  static constexpr float kOverlayHold = 0.2f;
  static constexpr float kOverlayFall = 0.2f;

  ProgressEffects() { receivesUpdates_ = false; }

  static Ref<ProgressEffects> Instance;

  Ref<GameObject> _winParticleSystemPF;
  AudioClipPtr _winParticlesSoundFX;
  // The clone of the emitter template made at creation.
  Ref<ParticleSystem> _particleSystem;
  Ref<SpriteRenderer> _wrongOverlay;
  float _maxOverlayAlpha = 0.5f;
  AudioClipPtr _wrongSoundFX;

  void Awake() override;

  // A burst of 200 celebration particles at a world position, with its sound if asked.
  void WinParticlesBurst(Vector3 position, bool playSFX = true);
  // Shows the wrong-move overlay for 0.4 seconds, with its sound if asked.
  void WrongOverlayFlash(bool playSFX = true);

 private:
  Routine OverlayFlash();
};
