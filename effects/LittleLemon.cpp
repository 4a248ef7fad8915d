/*
 * Takes a lemon from hanging to falling or bursting and back again. Init must run before touches
 * count: it stores the controller and records the branch position and rotation that both ways back
 * restore. Fallen is raised at the start of either path and lowered towards its end, so a touch in
 * between cannot start a second one. The sounds it plays are held in _sounds and stopped when the
 * lemon is destroyed.
 */
#include "effects/LittleLemon.h"

#include "effects/bathsalt/BathSaltAnimationYellow.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using Curve = CodeAnimation::CurveType;

void LittleLemon::Awake() {
  _rb = GetComponent<Rigidbody2D>();
  if (_rb) _rb->bodyType = RigidbodyType2D::Static;
}

void LittleLemon::OnDestroy() { SpongeShowParts::StopOwned(_sounds); }

void LittleLemon::Init(BathSaltAnimationYellow* controller) {
  _control = controller;
  _startPos = transform()->position().xy();
  _startRot = transform()->rotation();
}

void LittleLemon::OnCollisionEnter2D(const Collision2D&) { SpongeShowParts::PlayOwned(_sounds, _collision, true); }

void LittleLemon::OnPointerDown() {
  // Away from its branch, or not yet given its place by the grove.
  if (Fallen || !_control) return;
  _control->HandEnabled = false;
  if (_touchCollider) _touchCollider->SetEnabled(false);
  if (_fallCollider) _fallCollider->SetEnabled(true);
  // The comparison is strict: a draw of 50 still bursts, 51 falls.
  if (Random::Range(0, 100) > kFallAbove) {
    StartFall();
  } else {
    Fallen = true;
    StartRoutine(Explosion());
  }
}

void LittleLemon::StartFall() {
  Fallen = true;
  if (_rb) {
    _rb->bodyType = RigidbodyType2D::Dynamic;
    _rb->gravityScale = _gravity;
    _rb->mass = _mass;
    // The whole-number Range leaves out its upper end, so the sideways push is -2, -1, 0 or 1; the
    // upward one is fixed at 1.
    _rb->AddForce({static_cast<float>(Random::Range(-2, 2)), 1}, ForceMode2D::Impulse);
    _rb->AddTorque(kTorque, ForceMode2D::Impulse);
  }
  SpongeShowParts::PlayOwned(_sounds, _fall, true);
  StartRoutine(BackToTreeRoutine());
}

void LittleLemon::StartExplode() {
  Fallen = true;
  StartRoutine(Explosion());
}

void LittleLemon::BackOnBranch() {
  transform()->SetPosition({_startPos.x, _startPos.y, 0});
  transform()->SetRotation(_startRot);
}

Routine LittleLemon::BackToTreeRoutine() {
  co_await Wait(Random::Range(4.0f, 7.0f));
  if (_rb) {
    // Static again before the shrinking starts, so that gravity no longer pulls the lemon while it
    // disappears.
    _rb->bodyType = RigidbodyType2D::Static;
    _rb->SetVelocity({0, 0});
    _rb->SetAngularVelocity(0);
  }
  CodeAnimation::Animate(transform(), kShrink, Curve::LINEAR, {.xScale = 0.0f, .yScale = 0.0f});
  co_await Wait(kShrink);
  // Moved while its scale is zero, so the jump back to the branch is not seen.
  BackOnBranch();
  co_await NextFrame();
  CodeAnimation::Animate(transform(), kRegrowAfterFall, Curve::LINEAR, {.xScale = 1.0f, .yScale = 1.0f});
  // Outlasts the regrowth, 0.6 s against 0.5 s, so the lemon has its full size before it takes
  // touches again.
  co_await Wait(kSettle);
  Fallen = false;
  if (_fallCollider) _fallCollider->SetEnabled(false);
  if (_touchCollider) _touchCollider->SetEnabled(true);
}

Routine LittleLemon::Explosion() {
  SpongeShowParts::PlayOwned(_sounds, _explosion, true);
  if (_control && _control->Explosion) {
    // The emitter is the show's, not the lemon's, so it has to be brought here before it emits.
    _control->Explosion->transform()->SetPosition(transform()->position());
    _control->Explosion->Emit(kBurstParticles);
  }
  transform()->SetLocalScale({0, 0, 0});
  co_await Wait(kBurstAway);
  CodeAnimation::Animate(transform(), kBurstRegrow, Curve::OUT_ELASTIC, {.xScale = 1.0f, .yScale = 1.0f});
  co_await Wait(kBurstRegrow);
  Fallen = false;
  co_await NextFrame();
  BackOnBranch();
}
