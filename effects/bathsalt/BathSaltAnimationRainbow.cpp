/*
 * Queues balloon and rainbow animations behind a fading sky, then opens the character to touches
 * once the opening pose has had its time. A touch closes that flag and a delayed callback opens it
 * again, so poses cannot overlap. The exit shortens the life of flying particles, plays the
 * closing animations and waits before handing over to the base class.
 */
#include "effects/bathsalt/BathSaltAnimationRainbow.h"

#include "app/wobblecrest/Routines.h"
#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltShowParts.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace BathSaltShowParts;
using Curve = CodeAnimation::CurveType;

void BathSaltAnimationRainbow::OnDestroy() { StopOwned(_sounds); }

Routine BathSaltAnimationRainbow::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (_background) {
    _background->color = Color{1, 1, 1, 0};
    Register(CodeAnimation::BlendColor(_background.get(), kFadeTime, Curve::LINEAR, {.a = 1}));
  }
  PlayOwned(_sounds, _sparkles, false);
  co_await NextFrame();
  ChangeWater(_bathType);
  for (const Ref<SkeletonAnimation>& balloon : _balloons) {
    Queue(balloon, "in", false);
    Queue(balloon, "idle", true);
  }
  Queue(_rainbowFront, "front_in", true);
  Queue(_rainbowBack, "back_in", true);
  SetReaction("cute2", false);
  AddReaction("cute_idle", true);
  co_await Wait(kTouchableAfter);
  if (Character* c = TheCharacter()) c->SoundRainbows();
  StartRoutine(HandTutorial());
  _characterTouchEnabled = true;
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationRainbow::HandTutorial() { return ClickHandTutorial(kClickHandFirstWait); }

void BathSaltAnimationRainbow::OnTouchCharacter() {
  if (!_characterTouchEnabled) return;
  _handEnabled = false;
  _characterTouchEnabled = false;
  static const char* const kPoses[] = {"cute", "dance2", "dance3", "ok"};
  // The upper bound is excluded, so the index runs from 0 to 3; a new pose needs the 4 raised as
  // well.
  const std::string pose = kPoses[Random::Range(0, 4)];
  SetReaction(pose, false);
  AddReaction("cute_idle", false);
  if (Character* c = TheCharacter()) {
    if (pose == "ok") c->SoundYeah();
    else if (pose == "cute") c->SoundWaws();
    else c->SoundRainbows();
  }
  StartRoutine(Wobblecrest::Routines::Do(kLocked, [this] { _characterTouchEnabled = true; }));
}

Routine BathSaltAnimationRainbow::AnimationOut() {
  // What the last emitter has in the air fades within half a second.
  if (!_particlesRainbow.empty()) {
    if (ParticleSystem* last = _particlesRainbow.back().get()) {
      std::vector<Particle> flying;
      last->GetParticles(flying);
      for (Particle& p : flying) {
        p.startLifetime = kParticlesLeft;
        // Only shortens: a particle with 3 s left gets 0.5 s, one with 0.2 s left keeps it.
        p.remainingLifetime = std::min(p.remainingLifetime, kParticlesLeft);
      }
      // GetParticles filled a separate list, so the changes count only once they are written back.
      last->SetParticles(flying);
    }
  }
  for (const Ref<SkeletonAnimation>& balloon : _balloons) Set(balloon, "out", false);
  Queue(_rainbowFront, "front_out", false);
  Queue(_rainbowBack, "back_out", false);
  if (_background) Register(CodeAnimation::BlendColor(_background.get(), kFadeTime, Curve::LINEAR, {.a = 0}));
  StopAll(_particlesRainbow);
  // 1.75 s covers the 1 s sky fade and the last 0.5 s of the particles.
  co_await Wait(kExitTime);
  SetReaction("idle", false);
  co_await BathSaltAnimation::AnimationOut();
}
