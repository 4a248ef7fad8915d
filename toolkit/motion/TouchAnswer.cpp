/*
 * Answers touches through one path: OnPointerDown calls Answer, which checks Free, starts the
 * reaction and sound, and sets wobbleTime_ to 0. Update then runs the wobble until it sets the
 * time back to -1, the idle mark. Scale and angle are computed from the rest values Awake stored,
 * so repeated wobbles do not add up.
 */
#include "toolkit/motion/TouchAnswer.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "toolkit/AppServices.h"

Transform* TouchAnswer::Target() const { return _wobble ? _wobble.get() : transform(); }

void TouchAnswer::Awake() {
  Transform* t = Target();
  restScale_ = t->localScale;
  restAngle_ = t->localEulerAngles().z;
}

bool TouchAnswer::Free() const {
  if (lastAnswer_ >= 0 && Time::time() - lastAnswer_ < _pause) return false;
  if (Claimed && Claimed()) return false;
  if (_skeleton) {
    const TrackEntry* current = _skeleton->AnimationState().GetCurrent(0);
    if (!current || !current->Animation || current->Animation->Name != _rest) return false;
  }
  return true;
}

void TouchAnswer::OnPointerDown() { Answer(); }

bool TouchAnswer::Answer() {
  // The other answer applies its own checks and keeps its own count. Comparing with this stops an
  // object that names itself from calling itself forever.
  if (_answerer && _answerer.get() != this) return _answerer->Answer();
  if (!isActiveAndEnabled() || !Free()) return false;
  ++answers_;
  lastAnswer_ = Time::time();
  if (_skeleton && !_reactions.empty()) {
    const std::string& name = _reactions[static_cast<size_t>(Random::Range(0, static_cast<int>(_reactions.size())))];
    ::AnimationState& state = _skeleton->AnimationState();
    state.SetAnimation(0, name, false);
    state.AddAnimation(0, _rest, true, 0);
  }
  if (!_sounds.empty())
    AppServices::PlaySound(_sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(_sounds.size())))], true);
  wobbleTime_ = 0;
  // The squash shows in the frame of the touch.
  Update();
  return true;
}

void TouchAnswer::Update() {
  if (wobbleTime_ < 0) return;
  Transform* t = Target();
  // Writes the exact rest values, so no rounding from the last wave remains.
  if (wobbleTime_ >= kWobbleTime) {
    t->SetLocalScale(restScale_);
    t->SetLocalEulerAngles({0, 0, restAngle_});
    wobbleTime_ = -1;
    return;
  }
  // A wave that starts at its fullest and dies down to rest.
  const float k = wobbleTime_ / kWobbleTime;
  // At k = 0 the wave is 1, giving 1.12 in x and 0.88 in y with the default squash; at k = 0.2,
  // half a turn later, it is -0.8, giving 0.904 and 1.096.
  const float wave = std::cos(k * kWobbleTurns * 2 * kPi) * (1 - k);
  t->SetLocalScale({restScale_.x * (1 + _squash * wave), restScale_.y * (1 - _squash * wave), restScale_.z});
  t->SetLocalEulerAngles({0, 0, restAngle_ + _rock * std::sin(k * kWobbleTurns * 2 * kPi) * (1 - k)});
  wobbleTime_ += Time::deltaTime();
}
