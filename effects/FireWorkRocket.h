#pragma once
// FireWorkRocket: one rocket of the red shampoo's fireworks. Made, it takes a random look and a
// random burst colour; launched, it whooshes up at an angle of 80 to 99 degrees, 7 to 9 units in
// half a second, and bursts into sparks. Once its sparks and sounds have died out it is gone, so
// burnt-out rockets never pile up under the launcher.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class FireWorkRocket : public Behaviour {
  COMPONENT(FireWorkRocket)

 public:
  FireWorkRocket() { receivesUpdates_ = false; }

  std::vector<PicturePtr> _possibleSprites;
  Ref<SpriteRenderer> _rocketImage;
  Ref<ParticleSystem> _wickParticles, _smokeParticles, _explosionParticles;
  std::vector<ParticleStartColor> _colors;
  AudioClipPtr _flyingSFX, _explosionSFX;

  static constexpr int kMinAngle = 80, kMaxAngle = 100;  // degrees; 100 itself is never drawn
  static constexpr float kMinDistance = 7, kMaxDistance = 9;
  static constexpr float kFlightTime = 0.5f;

  void Awake() override;
  void OnDestroy() override;
  void Launch();
  // The burst is over and the rocket is about to go.
  bool burnt() const { return _burnt; }

  // The whoosh and the bang while they sound (stopped with the rocket).
  Running<std::vector<Ref<AudioSource>>> _sounds;

 private:
  Routine Flight();
  Running<bool> _burnt = false;
};
