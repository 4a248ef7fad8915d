/*
 * Flies a rocket along a random straight line, bursts it and removes it when its effects are over.
 * Awake picks the look, Launch starts Flight, and Flight does the rest in order.
 */
#include "effects/FireWorkRocket.h"

#include <cmath>

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void FireWorkRocket::Awake() {
  if (_rocketImage && !_possibleSprites.empty())
    _rocketImage->sprite = _possibleSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(_possibleSprites.size())))];
  if (_explosionParticles && !_colors.empty())
    _explosionParticles->main.startColor = _colors[static_cast<size_t>(Random::Range(0, static_cast<int>(_colors.size())))];
}

void FireWorkRocket::OnDestroy() { StopOwned(_sounds); }

void FireWorkRocket::Launch() { StartRoutine(Flight()); }

Routine FireWorkRocket::Flight() {
  PlayOwned(_sounds, _flyingSFX, true);
  const int angle = Random::Range(kMinAngle, kMaxAngle);
  transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
  const float r = Random::Range(kMinDistance, kMaxDistance);
  const Vector3 from = transform()->localPosition;
  const float a = static_cast<float>(angle) * kDeg2Rad;
  // The angle that turned the rocket also sets its course: at 90 degrees it would rise by r with x
  // unchanged.
  CodeAnimation::Animate(transform(), kFlightTime, Curve::LINEAR,
                         {.x = from.x + r * std::cos(a), .y = from.y + r * std::sin(a)});
  co_await Wait(kFlightTime);
  // Only the picture is hidden; the object must live on to carry the burst and its sound.
  if (_rocketImage) _rocketImage->SetEnabled(false);
  PlayOwned(_sounds, _explosionSFX, true);
  if (_wickParticles) _wickParticles->Stop();
  if (_smokeParticles) _smokeParticles->Stop();
  if (_explosionParticles) _explosionParticles->Play();
  // Gone once nothing of it shows or sounds any more.
  co_await WaitUntil([this] {
    // References to finished sources turn null and are dropped, so an empty list means silence.
    std::erase_if(_sounds, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<ParticleSystem>& e : {_wickParticles, _smokeParticles, _explosionParticles})
      if (e && e->IsAlive()) return false;
    return _sounds.empty();
  });
  // Set before Destroy, so it already holds when OnDestroy runs.
  _burnt = true;
  Destroy(gameObject());
}
