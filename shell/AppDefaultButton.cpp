/*
 * Squashes a button's picture on a press, springs it back after the release and runs the event
 * lists. _isPressed spans OnPointerDown to the end of SpringBack, or to OnDisable when a hide cuts
 * the press short. Every scale is worked out from _initialScale, so FindParts must run before the
 * first tween or squash.
 */
#include "shell/AppDefaultButton.h"

#include "toolkit/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"

void AppDefaultButton::FindParts() {
  // A second reading could take a squashed or breathing scale for the resting one.
  if (found_) return;
  found_ = true;
  _spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
  _touchParticles = GetComponentInChildren<ParticleSystem>(true);
  _initialScale = ScaledTransform()->localScale;
}

Transform* AppDefaultButton::ScaledTransform() const {
  if (SpriteRenderer* sprite = _spriteRenderer.get()) return sprite->transform();
  return transform();
}

void AppDefaultButton::Start() {
  FindParts();
  if (_mustPlayIdleAnimation) StartIdleAnimation(kIdlePeriod);
}

void AppDefaultButton::StartIdleAnimation(float duration) {
  FindParts();
  // Two loops would otherwise drive the same scale.
  CodeAnimation::Stop(_idleAnimation);
  const Vector3 to = _initialScale * _idleIncrement;
  _idleAnimation = CodeAnimation::Animate(ScaledTransform(), duration, CodeAnimation::CurveType::SOFT_LOOP,
                                          {.xScale = to.x, .yScale = to.y, .zScale = to.z, .loop = true});
}

void AppDefaultButton::StopTweens() {
  CodeAnimation::Stop(_idleAnimation);
  CodeAnimation::Stop(_mouseUpAnimation);
  _idleAnimation.Reset();
  _mouseUpAnimation.Reset();
}

void AppDefaultButton::OnPointerDown() {
  // Clears a mark left by a hide whose release never came, so that this press's own release
  // counts.
  pressEnded_ = false;
  if (!_isEnabled) return;
  FindParts();
  StopTweens();
  // A resting scale of (2, 2, 1) with the default factors becomes (1.2, 1, 1).
  ScaledTransform()->SetLocalScale({_initialScale.x * _incrementX, _initialScale.y * incrementY, _initialScale.z});
  _isPressed = true;
  OnHoldDown.Invoke();
}

void AppDefaultButton::OnPointerClick() {
  // With no OnClick actions, the particles and sound are skipped as well.
  if (OnClick.empty() || !_isEnabled) return;
  if (ParticleSystem* particles = _touchParticles.get(); particles && _showParticles) particles->Play();
  if (_soundFX) AppServices::PlaySound(_soundFX);
  OnClick.Invoke();
}

void AppDefaultButton::OnPointerUp() {
  // OnDisable has already run OnHoldUp for this press.
  if (pressEnded_) {
    pressEnded_ = false;
    return;
  }
  StopTweens();
  StartRoutine(SpringBack());
}

void AppDefaultButton::OnDisable() {
  // Also a release whose spring-back had not started yet: the hide stopped its routine. A button that
  // goes with its scene has nothing to report.
  if (!_isPressed || IsBeingDestroyed()) return;
  StopTweens();
  ScaledTransform()->SetLocalScale(_initialScale);
  _isPressed = false;
  pressEnded_ = true;
  OnHoldUp.Invoke();
}

Routine AppDefaultButton::SpringBack() {
  co_await NextFrame();
  // False after a press on a disabled button, which has nothing to spring back but still reports
  // OnHoldUp.
  if (_isPressed) {
    _mouseUpAnimation = CodeAnimation::Animate(ScaledTransform(), kSpringBackTime, CodeAnimation::CurveType::OUT_ELASTIC,
                                               {.xScale = _initialScale.x, .yScale = _initialScale.y,
                                                .zScale = _initialScale.z});
  }
  _isPressed = false;
  OnHoldUp.Invoke();
}
