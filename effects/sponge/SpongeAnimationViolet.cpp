/*
 * Runs the scrubbing show on two separate timers, one for poses and one for laugh sounds.
 * ContactEffectStay lowers _characterCanReact or _canLaugh and starts the routine that raises it
 * again, CharacterReaction or AllowLaugh. The laughs are kept in _sounds so that OnDestroy can
 * stop them.
 */
#include "effects/sponge/SpongeAnimationViolet.h"

#include "app/ManagerSound.h"
#include "effects/sponge/SpongeShowParts.h"

using namespace SpongeShowParts;

void SpongeAnimationViolet::OnDestroy() { StopOwned(_sounds); }

Routine SpongeAnimationViolet::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await Wait(kReadyAfter);
  _characterCanReact = true;
  _canLaugh = true;
  co_await BathSaltAnimation::AnimationIn();
}

Routine SpongeAnimationViolet::ContactEffectIn() {
  AddReaction("face_water", true);
  _handEnabled = false;
  PlayAll(_particlesReaction);
  co_await NextFrame();
}

Routine SpongeAnimationViolet::ContactEffectStay() {
  if (_characterCanReact) {
    _characterCanReact = false;
    StartRoutine(CharacterReaction());
  }
  if (_canLaugh) {
    _canLaugh = false;
    StartRoutine(AllowLaugh());
    // With no clips there is no index to pick, so the laugh is skipped while its timer still runs.
    if (!_laughsSFX.empty())
      PlayOwned(_sounds, _laughsSFX[static_cast<size_t>(Random::Range(0, static_cast<int>(_laughsSFX.size())))], true);
  }
  co_await BathSaltAnimation::ContactEffectStay();
}

Routine SpongeAnimationViolet::AllowLaugh() {
  co_await WaitRealtime(kLaughEvery);
  _canLaugh = true;
}

Routine SpongeAnimationViolet::CharacterReaction() {
  SetReaction(PickPleasedReaction(), false);
  AddReaction("face_water", true);
  co_await Wait(Random::Range(2.0f, 4.0f));
  _characterCanReact = true;
}

Routine SpongeAnimationViolet::ContactEffectOut() {
  AddReaction("idle", true);
  StopAll(_particlesReaction);
  co_await NextFrame();
}
