/*
 * Runs two separate paths: a touch fires Event behind the _wait gate, while Update times idle
 * reactions through RandomReact, which Lab also calls when the lever is pulled.
 */
#include "lab/CharacterReaction.h"

#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "toolkit/fades/ProgressEffects.h"

namespace Laboratory {

void CharacterReaction::OnPointerDown() {
  if (_wait) return;
  _wait = true;
  if (ProgressEffects* effects = ProgressEffects::Instance.get()) effects->WinParticlesBurst(transform()->position(), false);
  Event.Invoke();
  StartRoutine(TouchPause());
}

Routine CharacterReaction::TouchPause() {
  co_await Wait(_timeToWait);
  _wait = false;
}

void CharacterReaction::Update() {
  if (!_autoReaction) return;
  _time += Time::deltaTime();
  // _time keeps growing while a reaction plays: with _timeAnim 3 and a 4 s reaction, the next one
  // starts as soon as idle is back.
  if (_time < _timeAnim || !_character) return;
  const TrackEntry* current = _character->AnimationState().GetCurrent(0);
  if (current && current->Animation && current->Animation->Name == kIdle) RandomReact();
}

void CharacterReaction::RandomReact() {
  _time = 0;
  if (_animsNames.empty() || !_character) return;
  const std::string& name = _animsNames[static_cast<size_t>(Random::Range(0, static_cast<int>(_animsNames.size())))];
  ::AnimationState& state = _character->AnimationState();
  state.SetAnimation(0, name, false);
  // Queued behind the reaction; Update needs idle on track 0 before it reacts again.
  state.AddAnimation(0, kIdle, true, 0);
}

}  // namespace Laboratory
