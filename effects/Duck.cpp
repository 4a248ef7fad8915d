/*
 * Moves a duck purely by impulses on its rigid body: one at launch, one per finger pass and one at
 * the exit. Start must find the body first, and without one the pushes are skipped.
 */
#include "effects/Duck.h"

#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace SpongeShowParts;

void Duck::Start() {
  _sp = GetComponentInChildren<SpriteRenderer>();
  _rb = GetComponent<Rigidbody2D>();
  if (_sp && Random::value() > 0.5f) _sp->flipX = true;
  ForceDuck();
}

void Duck::OnDestroy() { StopOwned(_sounds); }

void Duck::ForceDuck() {
  transform()->SetPosition({Random::Range(_minmaxXpos.x, _minmaxXpos.y), kLaunchY, _depth});
  _initForceY = Random::Range(_minmaxYforce.x, _minmaxYforce.y);
  if (_rb) _rb->AddForce({0, _initForceY}, ForceMode2D::Impulse);
}

void Duck::OnPointerEnter() {
  // Squeaks are kept in _sounds so OnDestroy can stop them; the flick below happens even without a
  // squeak.
  if (Washing::Controller* c = Bath(); c && !c->DucksSound.empty())
    PlayOwned(_sounds, c->DucksSound[static_cast<size_t>(Random::Range(0, static_cast<int>(c->DucksSound.size())))], true);
  if (_rb) _rb->AddForce({Random::Range(-_generalForce, _generalForce), _generalForce}, ForceMode2D::Impulse);
}

void Duck::ExitDuck() {
  if (_rb) _rb->AddForce({Random::Range(-kExitPush, kExitPush), kExitPush}, ForceMode2D::Impulse);
}
