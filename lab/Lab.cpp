/*
 * Runs the laboratory as a chain of timed routines in which each stage starts the next or opens
 * the touch that will. Start launches Opening, which ends by enabling the lever; the pull enters
 * NextStep and LabRoutine, and StartMinigame then hands control to the cloned mini-game.
 * EndMiniGame takes it back and leads through BalloonScreen to the blows, and the last blow starts
 * ExplosionRoutine, which loads the next scene. The one-way flags labStarted_, miniGameEnded_ and
 * explosionStarted_ keep a repeated touch or call from starting a stage twice. Scene references
 * are tested before use, so an absent picture or character drops its effect while the sequence
 * goes on.
 */
#include "lab/Lab.h"

#include "app/Main.h"
#include "app/ManagerSound.h"
#include "app/Transition.h"
#include "app/wobblecrest/Routines.h"
#include "inventory/InventorySO.h"
#include "lab/CharacterReaction.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/Wallet.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/tween/CodeAnimation.h"

namespace Laboratory {
namespace {
using Curve = CodeAnimation::CurveType;

// Names alpha as the sole target, so the tween is given no new red, green or blue.
void FadeAlpha(SpriteRenderer* sprite, float time, float alpha) {
  if (sprite) CodeAnimation::BlendColor(sprite, time, Curve::LINEAR, {.a = alpha});
}
void Show(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

Ref<Lab> Lab::Laboratory;

void Lab::Awake() {
  _handEnabled = true;
  // Stays off until BalloonScreen enables it, so a touch on the character cannot count as a blow
  // before the big balloon was presented.
  if (_characterCollider) _characterCollider->SetEnabled(false);
  Laboratory = this;
  if (_overlay) {
    _overlayRender = _overlay->GetComponent<SpriteRenderer>();
    if (_overlayRender) {
      // The laid-out alpha must be saved before it is zeroed: an overlay laid out at 0.6 starts at
      // 0 here, and Opening and BalloonScreen fade it back to 0.6.
      _overlayAlphaVal = _overlayRender->color.a;
      _overlayRender->color.a = 0;
    }
  }
  // Must come before any reward is drawn, because the inventory's operations work on whichever
  // list is selected here.
  if (InventorySO* inventory = LabReward::Inventory()) inventory->Check(GameName);
  ManagerSound::PlayMusic(backgroundSound, true);
}

void Lab::OnDestroy() {
  // A laboratory that woke later may already have registered itself; the comparison keeps this one
  // from wiping that registration.
  if (Laboratory.get() == this) Laboratory = nullptr;
}

void Lab::Start() {
  if (Wallet* wallet = Wallet::instance.get()) wallet->Show();
  StartRoutine(Opening());
}

// The lever has no reference of its own: it is the object carrying _palancaCollider, so without
// that collider both lookups give null and the callers skip the lever.
GameObject* Lab::Lever() const { return _palancaCollider ? _palancaCollider->gameObject() : nullptr; }

SpriteRenderer* Lab::LeverSprite() const {
  GameObject* lever = Lever();
  return lever ? lever->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

// Brings up the overlay and the lever, starts the pulse and the pointing hand, and enables the
// lever's collider last, so NextStep cannot be reached by touch while the lever is still moving.
Routine Lab::Opening() {
  if (_palancaCollider) _palancaCollider->SetEnabled(false);
  co_await Wait(kOpeningWait);

  Show(_overlay, true);
  GameObject* lever = Lever();
  if (lever) lever->SetActive(true);
  ManagerSound::PlaySound(_spring, false);
  FadeAlpha(_overlayRender, 0.5f, _overlayAlphaVal);
  if (lever) {
    Vector3 at = lever->transform()->position();
    CodeAnimation::Animate(lever->transform(), 0.5f, Curve::OUT_QUAD,
                           {.xScale = 1, .yScale = 1, .x = at.x + 1, .y = at.y - 0.5f});
  }
  co_await Wait(0.25f);

  // The lever's tween lasts 0.5 s and this point is 0.25 s into it, so the lever comes to the
  // front halfway along its way.
  if (SpriteRenderer* sprite = LeverSprite()) sprite->sortingOrder = kLeverOrderUp;
  co_await Wait(0.25f);

  // Looked up again because the object may have gone during the waits. The scale is read after the
  // growing tween's 0.5 s, so the pulse is relative to the full size: 1 swells to 1.05.
  if ((lever = Lever())) {
    Vector3 scale = lever->transform()->localScale;
    _loopPalanca = CodeAnimation::Animate(lever->transform(), 0.5f, Curve::SOFT_LOOP,
                                          {.xScale = scale.x * 1.05f, .yScale = scale.y * 1.05f, .loop = true});
    StartRoutine(HandTutorial(_palancaCollider));
  }
  if (_palancaCollider) _palancaCollider->SetEnabled(true);
}

// Clones the hand over the target and repeats press, hold for kHandBeat, release. _handEnabled is
// looked at once per round, so switching it off takes effect at the start of the next round, not
// in the middle of a click.
Routine Lab::HandTutorial(Ref<Collider2D> target) {
  if (!_handPrefab || !target) co_return;
  // The area may still be switched off (it has no shape then): its centre is its offset on its object.
  const Vector3 at = target->transform()->TransformPoint(Vector3(target->offset()));
  GameObject* clone = Instantiate(_handPrefab.get(), Vector3{at.x, at.y, 0}, Quaternion::identity());
  _handObject = clone;
  Ref<Hand> hand = clone ? clone->GetComponent<Hand>() : nullptr;
  // The loop drives this hand only: it ends when the tutorial is switched off or the hand is gone.
  while (true) {
    if (!_handEnabled) {
      // _handObject may by now hold the hand of a later tutorial; only the clone made by this call
      // is removed.
      if (_handObject.get() == clone) DestroyHand();
      co_return;
    }
    // Tested again after each wait, since DestroyHand can run meanwhile and an object marked for
    // destruction may still be reachable through the reference.
    if (!hand || hand->gameObject()->IsBeingDestroyed()) co_return;
    hand->StartRoutine(hand->Click());
    co_await Wait(kHandBeat);
    if (!hand || hand->gameObject()->IsBeingDestroyed()) co_return;
    // The release plays out before the next click, so the two never land in the same frame.
    co_await hand->Release();
  }
}

void Lab::DestroyHand() {
  if (_handObject) Destroy(_handObject.get());
  _handObject = nullptr;
}

void Lab::NextStep() {
  if (labStarted_) return;
  labStarted_ = true;
  StartRoutine(LabRoutine());
}

// Takes the lever away in step with its tweens: the 0.3 s fade and the 0.2 s move both fit in the
// 0.65 s wait, so the overlay and the lever are switched off after they have finished.
Routine Lab::LabRoutine() {
  if (_elephant) {
    _elephant->AnimationState().SetAnimation(0, "lobby_jump", false);
    _elephant->AnimationState().AddAnimation(0, "lobby_idle", true, 0);
  }
  if (_rabbit)
    if (auto* reaction = _rabbit->gameObject()->GetComponentInParent<CharacterReaction>()) reaction->RandomReact();
  _handEnabled = false;
  if (_palancaCollider) _palancaCollider->SetEnabled(false);
  // The pulse loops until stopped, so it is ended before the lever is sent back.
  CodeAnimation::Stop(_loopPalanca);
  co_await Wait(0.25f);

  FadeAlpha(_overlayRender, 0.3f, 0);
  if (GameObject* lever = Lever()) {
    Vector3 at = lever->transform()->position();
    CodeAnimation::Animate(lever->transform(), 0.2f, Curve::LINEAR, {.x = at.x - 0.75f, .y = at.y + 0.5f});
  }
  if (SpriteRenderer* sprite = LeverSprite()) sprite->sortingOrder = kLeverOrderDown;
  co_await Wait(0.65f);

  Show(_overlay, false);
  if (GameObject* lever = Lever()) lever->SetActive(false);
  co_await NextFrame();

  StartMinigame();
}

// Takes the first entry whose GameName matches, so a duplicate further down the list is ignored.
void Lab::StartMinigame() {
  DestroyHand();
  const MinigameLab* game = nullptr;
  for (const MinigameLab& m : MinigamesLab)
    if (m.GameName == GameName) {
      game = &m;
      break;
    }
  if (game && game->PrefabToLoad)
    Instantiate(game->PrefabToLoad.get(), _minigamesParent ? _minigamesParent->transform() : nullptr);
  else
    Log::Warning("There is not a game with that name");
  MoveScene(_loadPrefabPos.y);
  // MazeController::_canMove reads InitMinigame. Passing the duration of MoveScene's tween ties
  // the start of play to the view's arrival.
  StartRoutine(Wobblecrest::Routines::Do(_maxTimeMovement, [this] { InitMinigame = true; }));
}

// Returns at once while the tween runs on; callers that depend on the arrival have to wait for
// _maxTimeMovement themselves.
void Lab::MoveScene(float y) {
  ManagerSound::PlaySound(_zoom, true);
  CodeAnimation::Animate(transform(), _maxTimeMovement, Curve::IN_SINE, {.y = y});
}

void Lab::EndMiniGame() {
  // The mini-game ends once; the balloon screen must not start twice.
  if (miniGameEnded_) return;
  miniGameEnded_ = true;
  StartRoutine(EndMiniGameRoutine());
}

Routine Lab::EndMiniGameRoutine() {
  // Closes the mini-game's input at once, before the 0.85 s pause and the move back to y 0.
  InitMinigame = false;
  Answer(true);
  co_await Wait(0.85f);

  MoveScene(0);
  if (_balloonNeeded) {
    _balloonNeeded->SetActive(true);
    // Without a pipe end the target is the balloon's own place, so it simply stays there for the
    // 1.5 s.
    Vector3 end = EndPipePos ? EndPipePos->transform()->localPosition : _balloonNeeded->transform()->localPosition;
    CodeAnimation::Animate(_balloonNeeded->transform(), 1.5f, Curve::LINEAR, {.x = end.x, .y = end.y});
  }
  co_await Wait(1.5f);

  Show(_brightness, true);
  if (ProgressEffects* effects = ProgressEffects::Instance.get())
    effects->WinParticlesBurst(EndPipePos ? EndPipePos->transform()->position() : transform()->position(), true);
  // The mini-game is expected as the parent's first child. It goes after the 1.5 s wait, by which
  // time the default 1 s move has carried the view away from it.
  if (_minigamesParent && _minigamesParent->transform()->childCount() > 0)
    Destroy(_minigamesParent->transform()->GetChild(0)->gameObject());
  co_await Wait(0.3f);

  Show(_balloonNeeded, false);
  StartRoutine(BalloonScreen());
}

Routine Lab::BalloonScreen() {
  Show(_overlay, true);
  FadeAlpha(_overlayRender, 0.5f, _overlayAlphaVal);
  co_await BigBalloonPresentation();

  // Must be raised before the tutorial starts: LabRoutine left it false, and HandTutorial would
  // remove its new hand on the first check.
  _handEnabled = true;
  if (_characterCollider) StartRoutine(HandTutorial(_characterCollider));
  if (_characterCollider) _characterCollider->SetEnabled(true);
}

// Shows the big balloon for about 2.85 s: 1 to grow, 0.35 to swell, 0.5 to shrink away and 1 to
// fade the rest. The backgrounds' 1.5 s fade-in is over before their fade-out begins at 1.85 s.
Routine Lab::BigBalloonPresentation() {
  Show(_bigBalloon, true);
  co_await NextFrame();

  ManagerSound::PlaySound(_fanfare, false);
  Show(_parentEndBalloon, true);
  FadeAlpha(_fondo2, 1.5f, 1);
  FadeAlpha(_fondo1, 1.5f, 1);
  if (_bigBalloon) CodeAnimation::Animate(_bigBalloon->transform(), 1, Curve::LINEAR, {.xScale = 1, .yScale = 1});
  for (const Ref<ParticleSystem>& emitter : _particles)
    if (emitter) emitter->Play();
  FadeAlpha(_sparkles, 1, 1);
  if (_sparkles)
    sparklesTurn_ = CodeAnimation::Animate(_sparkles->transform(), 4, Curve::SOFT_LOOP, {.rotation = 180, .loop = true});
  co_await Wait(1);

  if (_bigBalloon)
    CodeAnimation::Animate(_bigBalloon->transform(), 0.35f, Curve::SOFT_LOOP, {.xScale = 1.1f, .yScale = 1.1f});
  co_await Wait(0.35f);

  if (_bigBalloon) CodeAnimation::Animate(_bigBalloon->transform(), 0.5f, Curve::LINEAR, {.xScale = 0, .yScale = 0});
  co_await Wait(0.5f);

  FadeAlpha(_sparkles, 1, 0);
  FadeAlpha(_fondo2, 1, 0);
  FadeAlpha(_fondo1, 1, 0);
  for (const Ref<ParticleSystem>& emitter : _particles)
    if (emitter) emitter->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  co_await Wait(1);

  if (_elephant) _elephant->AnimationState().SetAnimation(0, "cute_idle", true);
  // The turn loops endlessly, so it is stopped by its handle, once the sparkles' 1 s fade-out has
  // had its time.
  CodeAnimation::Stop(sparklesTurn_);
}

// Counts one blow per call. With the default maximum of 3, the first two play "bubble1" and
// "bubble2" and the third starts the explosion instead, so no "bubble3" is asked for. Calls after
// that are ignored.
void Lab::BlowUpBalloon() {
  if (explosionStarted_) return;
  ++_indexBalloon;
  if (_rabbit) _rabbit->AnimationState().AddAnimation(0, "lobby_jump", false, 0);
  ManagerSound::PlaySound(_blowUp, true);
  if (_indexBalloon >= _maxTimesBlowUpBalloon) {
    ManagerSound::PlaySound(_surprise, false);
    explosionStarted_ = true;
    StartRoutine(ExplosionRoutine());
    return;
  }
  // With no cheers laid out the blow is silent.
  if (!_yeeis.empty())
    ManagerSound::PlaySound(_yeeis[static_cast<size_t>(Random::Range(0, static_cast<int>(_yeeis.size())))], false);
  // Uses track 1, so the bubble plays over whatever track 0 is doing; ExplosionRoutine clears that
  // track.
  if (_elephant)
    _elephant->AnimationState().AddAnimation(1, "bubble" + std::to_string(_indexBalloon), false, 0);
}

Routine Lab::ExplosionRoutine() {
  if (_characterCollider) _characterCollider->SetEnabled(false);
  DestroyHand();
  if (_elephant) {
    _elephant->AnimationState().ClearTrack(1);
    // Clearing a track leaves the bones where its animation last put them, so the pose is reset
    // before the surprise plays.
    _elephant->Skeleton().SetToSetupPose();
    _elephant->AnimationState().AddAnimation(0, "surprise", false, 0);
  }
  co_await Wait(0.3f);

  ManagerSound::PlaySound(_magic, false);
  ManagerSound::PlaySound(_blowExplode, false);
  if (_rabbit) _rabbit->AnimationState().AddAnimation(0, "surprise", false, 0);
  if (_labReward) _labReward->ShowRewards();
  co_await Wait(0.5f);

  // A missing reward counts as finished; otherwise the scene change would never come.
  co_await WaitUntil([this] { return !_labReward || _labReward->AllRewardsGiven; });
  LabReward* reward = _labReward.get();
  // A second after the last item was given, counted from that moment (this wait may have noticed
  // it a frame later).
  const float since = reward ? Time::time() - reward->AllRewardsGivenAt() : 0;
  // If the last item was given at 20.0 and this line runs at 20.02, the wait is 0.98 s. Without a
  // reward it is the full second.
  co_await Wait(kSceneChangeWait - since);
  Transition::Load(GameName);
}

void Lab::Restart2() { Transition::Load("Lab"); }

}  // namespace Laboratory
