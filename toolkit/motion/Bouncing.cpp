/*
 * Launches a ball and limits how often its collisions sound. Start turns the collider off and
 * hands over to Launch, which turns it on after a pause; OnCollisionEnter2D raises _sound and
 * QuietBounces lowers it.
 */
#include "toolkit/motion/Bouncing.h"

#include "platform/base/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "toolkit/AppServices.h"

void Bouncing::Play(const AudioClipPtr& clip) {
  if (!clip) return;
  if (!_audio) {
    AppServices::PlaySound(clip, true);
    return;
  }
  _audio->pitch = Random::Range(0.9f, 1.1f);  // randomised, as the effects are
  _audio->PlayOneShot(clip);
}

void Bouncing::Start() {
  Play(_creationSFX);
  Vector3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, zPos});
  if (_collider) _collider->SetEnabled(false);
  StartRoutine(Launch());
}

Routine Bouncing::Launch() {
  const float a = Random::Range(kMinPush, kMaxPush);
  const float b = Random::Range(kMinPush, kMaxPush);
  // Draws of 0 to 50 push right and 51 to 99 left, so right has 51 chances in 100.
  if (_rb2D) _rb2D->AddForce(LaunchImpulse(a, b, Random::Range(0, 100)), ForceMode2D::Impulse);
  co_await Wait(kPopTime);
  // Out of the water: seen everywhere, and solid.
  if (_sr) _sr->maskInteraction = MaskInteraction::None;
  if (_collider) _collider->SetEnabled(true);
  co_await Wait(kSettleTime);
}

void Bouncing::OnCollisionEnter2D(const Collision2D& collision) {
  // Both sides are squared, so the impact speed must exceed about 2.24.
  if (collision.relativeVelocity.sqrMagnitude() <= kBounceSpeedSquared || _sound) return;
  _sound = true;
  Play(_bounceSFX);
  StartRoutine(QuietBounces());
}

Routine Bouncing::QuietBounces() {
  co_await Wait(kBounceQuiet);
  _sound = false;
}

// Touches bypass _sound, so they play even during the quiet half second and do not start one.
void Bouncing::OnPointerDown() {
  Play(_bounceSFX);
  if (_rb2D) _rb2D->AddForce({Random::Range(-_generalForce, _generalForce), _generalForce}, ForceMode2D::Impulse);
}
