/*
 * Awake prepares both effects ahead of time: it clones the particle emitter under this object and
 * hides the overlay. Each burst then reuses that one clone, while each wrong move starts an
 * OverlayFlash coroutine that shows the overlay and hides it again.
 */
#include "toolkit/fades/ProgressEffects.h"

#include "platform/core/Transform.h"
#include "toolkit/AppServices.h"
#include "toolkit/tween/CodeAnimation.h"

Ref<ProgressEffects> ProgressEffects::Instance;

void ProgressEffects::Awake() {
  if (!Instance) Instance = this;
  if (_winParticleSystemPF) {
    GameObject* clone = Instantiate(_winParticleSystemPF.get(), Vector3::zero(), Quaternion::identity(), transform());
    if (clone) {
      clone->name = "Win Particles";
      ParticleSystem* emitter = clone->GetComponent<ParticleSystem>();
      // The emitter may sit on the clone itself or on one of its children.
      _particleSystem = emitter ? emitter : clone->GetComponentInChildren<ParticleSystem>();
    }
  }
  if (_wrongOverlay) {
    _wrongOverlay->gameObject()->SetActive(false);
    _wrongOverlay->color.a = 0;
  }
}

void ProgressEffects::WinParticlesBurst(Vector3 position, bool playSFX) {
  if (ParticleSystem* emitter = _particleSystem.get()) {
    emitter->transform()->SetPosition(position);
    emitter->Emit(kBurstParticles);
  }
  if (playSFX && _winParticlesSoundFX) AppServices::PlaySound(_winParticlesSoundFX, false);
}

void ProgressEffects::WrongOverlayFlash(bool playSFX) {
  // Without an overlay the sound is skipped as well.
  if (!_wrongOverlay) return;
  if (playSFX && _wrongSoundFX) AppServices::PlaySound(_wrongSoundFX, false);
  StartRoutine(OverlayFlash());
}

Routine ProgressEffects::OverlayFlash() {
  using Curve = CodeAnimation::CurveType;
  if (!_wrongOverlay) co_return;
  // Made transparent before it is activated, so the overlay does not appear with an alpha left
  // from an earlier flash.
  _wrongOverlay->color.a = 0;
  _wrongOverlay->gameObject()->SetActive(true);
  CodeAnimation::BlendColor(_wrongOverlay.get(), kOverlayRise, Curve::LINEAR, {.a = _maxOverlayAlpha});
  // The hold is counted from the start of the rise: 0.1 s rising, 0.1 s at full alpha, then 0.2 s
  // falling, 0.4 s in all.
  co_await Wait(kOverlayHold);
  if (!_wrongOverlay) co_return;
  CodeAnimation::BlendColor(_wrongOverlay.get(), kOverlayFall, Curve::LINEAR, {.a = 0});
  co_await Wait(kOverlayFall);
  if (_wrongOverlay) _wrongOverlay->gameObject()->SetActive(false);
}
