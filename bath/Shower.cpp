/*
 * Runs two flows that meet at the spray area's collider: pointer events switch it together with
 * the bubbles and particles, and the contacts it then reports drive the character's reaction.
 * Entering starts the reaction, staying adds to _timer, and leaving hands the character back to
 * the running show or to idle. For shower 2, Delay then counts down what SprayStay collected in
 * _timer. _block gates the pointer handlers but not the contacts, and Appear is what clears it.
 */
#include "bath/Shower.h"

#include <algorithm>

#include "app/ManagerSound.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "inventory/Item.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Washing::Controller;
Controller* Bath() { return Controller::controller.get(); }
Character* BathCharacter() {
  Controller* c = Bath();
  return c ? c->Character.get() : nullptr;
}
bool IsPlayerArea(Collider2D* other) { return other && other->gameObject()->tag == "Player"; }
}  // namespace

void Shower::Start() {
  if (_colDucha) _colDucha->SetEnabled(false);
  _cors.assign(_bubbles.size(), RoutineHandle());
  _drag = Ref<DragObject>(GetComponent<DragObject>());
}

void Shower::ScaleBubbles(float scale, float time, int curve) {
  // Sized here too, because a call may come before Start has filled the handles.
  _cors.resize(_bubbles.size());
  for (size_t i = 0; i < _bubbles.size(); ++i) {
    CodeAnimation::Stop(_cors[i]);
    if (!_bubbles[i]) continue;
    _cors[i] = CodeAnimation::Animate(_bubbles[i]->transform(), time, static_cast<CodeAnimation::CurveType>(curve),
                                      CodeAnimation::AnimateOptions{.xScale = scale, .yScale = scale});
  }
}

// The flag speaks of the bubbles: true brings them back and turns the spray area off, false does
// the reverse and schedules the burst.
void Shower::Show(bool show) {
  if (show)
    ScaleBubbles(1, kShowTime, static_cast<int>(CodeAnimation::CurveType::IN_EXPO));
  else
    ScaleBubbles(0, kHideTime, static_cast<int>(CodeAnimation::CurveType::IN_ELASTIC));
  if (_colDucha) _colDucha->SetEnabled(!show);
  if (!show) StartRoutine(DelayParticle());
}

Routine Shower::DelayParticle() {
  // At 0.2 s the burst comes just after the bubbles' 0.15 s shrink. The controller is looked up
  // after the wait, since it may be gone by then.
  co_await Wait(kPopDelay);
  if (Controller* bath = Bath()) {
    if (bath->ParticleExplosion) bath->ParticleExplosion->Play();
    ManagerSound::PlaySound(bath->BubbleExplode, true);
  }
}

void Shower::OnPointerDown() {
  if (_block) return;
  if (Controller* bath = Bath()) bath->ForceUpdateCollider(true);
  Show(false);
  if (_particle) _particle->Play();
  // The burst pops where the first bubble was.
  Controller* bath = Bath();
  // Placing the burst after Show is early enough, as DelayParticle waits before it plays.
  if (bath && bath->ParticleExplosion && !_bubbles.empty() && _bubbles[0])
    bath->ParticleExplosion->transform()->SetPosition(_bubbles[0]->transform()->position());
}

void Shower::OnPointerDrag() {
  // While the spray sound plays there is nothing to start: no routine a frame for the whole drag.
  if (_block || _playSound) return;
  StartRoutine(CheckSound());
}

Routine Shower::CheckSound() {
  if (_playSound) co_return;
  _playSound = true;
  ManagerSound::PlaySound(_sound);
  // The flag stays up for the clip's length, so a continuing drag starts the next round only when
  // this one has ended.
  co_await Wait(_sound ? _sound->length() : 0);
  _playSound = false;
}

void Shower::OnPointerUp() {
  if (_block) return;
  Controller* bath = Bath();
  // With sponges listed, the sponge area must stay live after the spray ends.
  if (bath && bath->ScrollItemType != Item::ItemType::WASHING_SPONGE) bath->ForceUpdateCollider(false);
  Show(true);
  if (_particle) _particle->Stop();
}

void Shower::SprayEnter(Collider2D* other) {
  if (IsPlayerArea(other)) StartEffect();
}

void Shower::StartEffect() {
  Character* character = BathCharacter();
  if (!character) return;
  switch (_index) {
    case 0: character->StartShowerReaction("face_water", 0); break;
    case 1: character->StartShowerReaction("cute_idle", 0); break;
    case 2:
      character->StartShowerReaction("surprise_idle", 0);
      PlayHead("up");
      break;
    default: break;
  }
}

void Shower::PlayHead(const char* animation) {
  if (!_skeleton) return;
  TrackEntry* entry = _skeleton->AnimationState().SetAnimation(0, animation, false);
  // Track time is in seconds: a 2 s animation starts at 0.5 s.
  if (entry && entry->Animation) entry->TrackTime = entry->Animation->Duration * kHeadStart;
}

void Shower::SprayStay(Collider2D* other, float dt) {
  if (!IsPlayerArea(other) || stayCounted_) return;
  stayCounted_ = true;
  // The cap bounds how long the glasses outlast the spray: at most 2.65 - 0.5 = 2.15 s.
  _timer = std::clamp(_timer + dt, 0.0f, kTimerMax);
  if (_index != 2) return;
  Character* character = BathCharacter();
  if (_timer + kTimerSlack >= kGlassesAfter && character) character->StartShowerReaction("scubaglasses", 2);
  if (_canMakeSounds) {
    _canMakeSounds = false;
    if (character) character->SoundGlups();
    StartRoutine(AllowGulps(Random::Range(1.5f, 2.0f)));
  }
}

Routine Shower::AllowGulps(float seconds) {
  co_await WaitRealtime(seconds);
  _canMakeSounds = true;
}

void Shower::SprayExit(Collider2D* other) {
  if (IsPlayerArea(other)) StopEffect();
}

void Shower::StopEffect() {
  Controller* bath = Bath();
  // The running show's resting animation, else the plain idle.
  const bool reset = bath && bath->ResetRunningShow();
  if (!reset) {
    if (Character* character = BathCharacter()) character->SetReaction("idle", true, 0);
  }
  if (_index == 2) {
    PlayHead("down");
    // Leaving several "Player" areas calls this more than once; two countdowns running together
    // would drain _timer twice as fast.
    glasses_.Stop();
    glasses_ = StartRoutine(Delay());
  }
}

// After 1.5 s of spray the loop takes about 1 s to bring _timer below 0.5, then clears the
// glasses' track 2. Zeroing _timer makes the next spray earn its glasses from the start.
Routine Shower::Delay() {
  while (_timer + kTimerSlack >= kGlassesAfter) {
    co_await NextFrame();
    _timer -= Time::deltaTime();
  }
  if (Character* character = BathCharacter()) character->ResetTrack(2);
  _timer = 0;
}

void Shower::Dissappear() {
  _block = true;
  ScaleBubbles(0, kHideTime, static_cast<int>(CodeAnimation::CurveType::IN_ELASTIC));
  if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
  if (_col) _col->SetEnabled(false);
}

// Undoes both Dissappear and Block. The spray area isn't touched, as a press turns it on.
void Shower::Appear() {
  ScaleBubbles(1, kShowTime, static_cast<int>(CodeAnimation::CurveType::IN_EXPO));
  if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
  if (_col) _col->SetEnabled(true);
  _block = false;
  if (_drag) _drag->_blockDrag = false;
}

void Shower::Block(bool b) {
  // Block may arrive before Start has looked the drag up.
  if (!_drag) _drag = Ref<DragObject>(GetComponent<DragObject>());
  if (_drag) _drag->_blockDrag = true;
  _block = true;
  if (_col) _col->SetEnabled(!b);
  if (_colDucha) _colDucha->SetEnabled(false);
}

void ShowerSpray::OnTriggerEnter2D(Collider2D* other) {
  if (shower) shower->SprayEnter(other);
}
void ShowerSpray::OnTriggerStay2D(Collider2D* other) {
  if (shower) shower->SprayStay(other, Time::deltaTime());
}
void ShowerSpray::OnTriggerExit2D(Collider2D* other) {
  if (shower) shower->SprayExit(other);
}
