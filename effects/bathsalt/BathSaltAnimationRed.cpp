/*
 * Sends the tub up as a rocket, brings it back down in front of a space background, and lets a
 * touch turn it into a pinball among the planets. Movement is split: the rumble in Update writes
 * the tub, while the tweens for launch, return and spin write its anchor, so they can overlap. The
 * pinball is driven by events of the planets' skeleton: the touch routine hides the tub,
 * "planet_hit" events play the hits, and "end" starts the routine that brings it back and allows
 * the next touch.
 */
#include "effects/bathsalt/BathSaltAnimationRed.h"

#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltShowParts.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/FloatingMovement.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace BathSaltShowParts;
using Curve = CodeAnimation::CurveType;

namespace {
FloatingMovement* Floating(Transform* tub) { return tub ? tub->gameObject()->GetComponent<FloatingMovement>() : nullptr; }
}  // namespace

// Looks at the first two children only. One without a sprite is left out but still counts towards
// the two, so the result may hold fewer, or none.
std::vector<SpriteRenderer*> BathSaltAnimationRed::SpacePictures() const {
  std::vector<SpriteRenderer*> out;
  if (!_backgrounds) return out;
  const auto& children = _backgrounds->transform()->children();
  for (size_t i = 0; i < children.size() && i < 2; ++i)
    if (auto* sprite = children[i]->gameObject()->GetComponent<SpriteRenderer>()) out.push_back(sprite);
  return out;
}

void BathSaltAnimationRed::Awake() {
  _handEnabled = true;
  for (SpriteRenderer* sprite : SpacePictures()) sprite->color = Color{1, 1, 1, 0};
  _bathTub = Tub();
  _bathTubAnchor = TubAnchor();
  // The rumble is centred on this position and the exit returns to it, so it is read before
  // anything moves the tub.
  if (_bathTub) _originalTubPosition = _bathTub->localPosition;
  Attach(_bathTubChildren, _bathTub.get());
}

void BathSaltAnimationRed::Start() {
  if (!_planets) return;
  _planetsListener = _planets->AddListener({.Event = [this](const SkeletonNotice& n) { PlanetsEvent(n.EventName()); }}, this);
}

// The listener captures this object, so it is removed when the show is disabled. -1 means none is
// registered, which makes a second call harmless.
void BathSaltAnimationRed::OnDisable() {
  if (_planets && _planetsListener >= 0) _planets->RemoveListener(_planetsListener);
  _planetsListener = -1;
}

void BathSaltAnimationRed::OnDestroy() { StopOwned(_sounds); }

// Offsets are added to the recorded position and not to the current one, so the tub trembles in
// place without drifting. The state stays VIBRATING through the countdown and the launch.
void BathSaltAnimationRed::Update() {
  if (_state != MovementType::VIBRATING || !_bathTub) return;
  _bathTub->SetLocalPosition(_originalTubPosition + Vector3{Random::Range(kRumble.x, kRumble.y), Random::Range(kRumble.x, kRumble.y), 0});
}

Routine BathSaltAnimationRed::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  SetReaction("space_idle", true);
  Set(_rocketFire, "combust", true);
  Queue(_rocketFire, "idle", true);
  Set(_planets, "planets_idle", true);
  ChangeWater(_bathType);
  PlayOwned(_sounds, _sfxcountdown, false);
  _state = MovementType::VIBRATING;
  // Another pick may come already during the countdown.
  if (Washing::Controller* c = Bath()) c->IsChanging = false;
  co_await Wait(kCountdown);

  PlayOwned(_sounds, _sfxrocketlaunch, false);
  if (_bathTubAnchor) {
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kLaunchTime, Curve::IN_QUAD, {.y = _bathTubAnchor->localPosition.y + kTravel}));
  }
  co_await Wait(kAwayTime);

  _state = MovementType::FLOATING;
  if (FloatingMovement* floating = Floating(_bathTub.get())) floating->Enable(false);
  if (_bathTubAnchor) {
    // The target is counted from where the anchor is now. The two kTravel steps cancel out only if
    // the launch tween has finished within kAwayTime.
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kReturnTime, Curve::IN_OUT_QUAD, {.y = _bathTubAnchor->localPosition.y - kTravel}));
  }
  if (_backgrounds) {
    Transform* space = _backgrounds->transform();
    // The background moves down by the same distance, in the same time and on the same curve as
    // the tub, so the two arrive together.
    Register(CodeAnimation::Animate(space, kReturnTime, Curve::IN_OUT_QUAD, {.y = space->localPosition.y - kTravel}));
  }
  for (SpriteRenderer* sprite : SpacePictures())
    Register(CodeAnimation::BlendColor(sprite, kSpaceFade, Curve::LINEAR, {.delay = kSpaceFadeDelay, .a = 1}));
  co_await Wait(kTouchableAfterReturn);

  _canTouchCharacter = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationRed::HandTutorial() { return ClickHandTutorial(kHandFirstWait); }

void BathSaltAnimationRed::OnTouchCharacter() {
  if (!_canTouchCharacter) return;
  // Stays false through the whole pinball; PinballAnimationOut sets it again after the dizzy
  // spell.
  _canTouchCharacter = false;
  _handEnabled = false;
  Register(StartRoutine(PinballAnimationIn()));
}

Routine BathSaltAnimationRed::PinballAnimationIn() {
  SetReaction("space_surprise", false);
  AddReaction("space_idle", false);
  if (Character* c = TheCharacter()) c->SoundSurprise();
  co_await Wait(kGasp);
  PlayOwned(_sounds, _startPinballSound, false);
  if (Character* c = TheCharacter()) c->SoundScare();
  if (_bathTubAnchor) {
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kSpinTime, Curve::IN_QUAD,
                                    {.xScale = kSpinScale, .yScale = kSpinScale, .zScale = kSpinScale, .rotation = kSpinDegrees}));
  }
  co_await Wait(kSpinTime);
  // Hidden only after the spin has ended. From here the routine waits for nothing more: the "end"
  // event of "planets_hit" has to bring the tub back.
  if (_bathTubAnchor) _bathTubAnchor->gameObject()->SetActive(false);
  Set(_planets, "planets_hit", false);
  co_await NextFrame();
}

void BathSaltAnimationRed::PlanetsEvent(const std::string& name) {
  // Once the exit has begun the pinball is over: an "end" now would bring the tub out again.
  if (_leaving) return;
  if (name == "planet_hit") {
    PlayOwned(_sounds, AnyOf(_pinballSounds), false);
    // Leaves before the modulo below, which would otherwise divide by zero. The hit sound has been
    // played by then.
    if (_particlesPlanet.empty()) return;
    if (_indexPinball < 0 || _indexPinball >= static_cast<int>(_particlesPlanet.size())) _indexPinball = 0;
    if (const Ref<ParticleSystem>& burst = _particlesPlanet[static_cast<size_t>(_indexPinball)]) burst->Play();
    // Moves on even past an empty entry, so three bursts take turns as 0, 1, 2, 0.
    _indexPinball = (_indexPinball + 1) % static_cast<int>(_particlesPlanet.size());
  } else if (name == "end") {
    Register(StartRoutine(PinballAnimationOut()));
  }
}

Routine BathSaltAnimationRed::PinballAnimationOut() {
  PlayOwned(_sounds, _endPinballSound, false);
  if (_bathTubAnchor) {
    // Switched on before the tween, so that the spin back is seen.
    _bathTubAnchor->gameObject()->SetActive(true);
    Register(CodeAnimation::Animate(_bathTubAnchor.get(), kBackTime, Curve::OUT_QUAD,
                                    {.xScale = 1, .yScale = 1, .zScale = 1, .rotation = 0}));
  }
  co_await Wait(kBackTime);
  SetReaction("space_dizzy", true);
  AddReaction("space_idle", true);
  if (Character* c = TheCharacter()) c->SoundDisgust();
  co_await Wait(kDizzy);
  _canTouchCharacter = true;
}

Routine BathSaltAnimationRed::AnimationOut() {
  // Set before anything else, so that no planet event can start PinballAnimationOut during the
  // exit.
  _leaving = true;
  _canTouchCharacter = false;
  // The exit may come in the middle of the pinball, while the tub is hidden.
  if (_bathTubAnchor) _bathTubAnchor->gameObject()->SetActive(true);
  // Ends the rumble, which would otherwise overwrite the tub's tween back in every frame.
  _state = MovementType::STOPPED;
  if (FloatingMovement* floating = Floating(_bathTub.get())) floating->Enabled = false;
  if (_bathTub) {
    CodeAnimation::Animate(_bathTub.get(), kTubBackTime, Curve::IN_OUT_QUAD, {.x = _originalTubPosition.x, .y = _originalTubPosition.y});
  }
  if (_bathTubAnchor) {
    CodeAnimation::Animate(_bathTubAnchor.get(), kAnchorBackTime, Curve::OUT_QUAD,
                           {.xScale = 1, .yScale = 1, .zScale = 1, .y = 0, .rotation = 0});
  }
  // The anchor's tween gets its full time before the attached parts leave the tub for the show's
  // own transform.
  co_await Wait(kAnchorBackTime);
  Attach(_bathTubChildren, transform());
  co_await BathSaltAnimation::AnimationOut();
  SetReaction("idle", true);
  Set(_planets, "planets_idle", true);
}
