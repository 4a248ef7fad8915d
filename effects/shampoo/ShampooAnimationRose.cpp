/*
 * Uses the heart's own scale as the progress counter: stay steps add to it, it survives the end of
 * a contact, and the burst sets it back to zero. The looping sound starts with a growing step and
 * is stopped by the burst, the contact's end or the show's destruction. _isExploding shuts out
 * further steps until the character's dance is over.
 */
#include "effects/shampoo/ShampooAnimationRose.h"

#include "effects/sponge/SpongeShowParts.h"
#include "toolkit/fades/Fade.h"

using namespace SpongeShowParts;

void ShampooAnimationRose::Awake() {
  if (_bigHeart) {
    _bigHeart->transform()->SetLocalScale({0, 0, 0});
    _bigHeart->SetActive(false);
  }
  _idleAnim = "cute_idle";
}

void ShampooAnimationRose::OnDestroy() {
  // A shampoo taken away at the next pick runs no contact end: the loop must not outlive the show.
  StopInflating();
  StopOwned(_sounds);
}

// Clearing the reference makes a repeated call do nothing and lets the next growing step start a
// new loop.
void ShampooAnimationRose::StopInflating() {
  if (!_inflateBallonAS) return;
  _inflateBallonAS->Stop();
  Destroy(_inflateBallonAS->gameObject());
  _inflateBallonAS = nullptr;
}

Routine ShampooAnimationRose::AnimationIn() {
  _handEnabled = true;
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
}

Routine ShampooAnimationRose::ContactEffectIn() {
  _handEnabled = false;
  ChangeWater(_bathType);
  co_await BathSaltAnimation::ContactEffectIn();
}

Routine ShampooAnimationRose::ContactEffectStay() {
  if (_isExploding || !_bigHeart) co_return;
  if (!_bigHeart->activeSelf()) {
    SetReaction("cute_idle", true);
    _bigHeart->SetActive(true);
  }
  if (!_inflateBallonAS) _inflateBallonAS = ManagerSound::PlaySoundCustom(_inflateBalloonSFX, true);
  Transform* heart = _bigHeart->transform();
  // The scale is uniform, so x stands for all three axes: 0.5 becomes 0.505. A step that would
  // pass 1 does not grow the heart but bursts it.
  const float s = heart->localScale.x + kGrowth;
  if (s <= 1) {
    heart->SetLocalScale({s, s, s});
    co_await BathSaltAnimation::ContactEffectStay();
    co_return;
  }
  co_await Burst();
}

Routine ShampooAnimationRose::Burst() {
  // Set before the first wait, so no step can start refilling the heart while this routine is
  // paused.
  _isExploding = true;
  StopInflating();
  _bigHeart->transform()->SetLocalScale({0, 0, 0});
  _bigHeart->SetActive(false);
  PlayOwned(_sounds, _explodeSFX, false);
  PlayOwned(_sounds, _magicSpellSFX, false);
  if (_heartExplosionParticles) _heartExplosionParticles->Play();
  if (Fade* fade = Fade::_instance.get()) fade->FadeTo(kFlashFrom, kFlashTo, Fade::Option::Standard, kFlashRise, kFlashTime);
  SetReaction("surprise", false);
  AddReaction("idle", true);
  if (Character* c = TheCharacter()) c->SoundSurprise();
  co_await Wait(kSurprise);
  if (Character* c = TheCharacter()) c->SoundWaws();
  SetReaction("dance2", false);
  AddReaction("idle", true);
  co_await Wait(kDance);
  _isExploding = false;
}

Routine ShampooAnimationRose::ContactEffectOut() {
  StopInflating();
  co_await BathSaltAnimation::ContactEffectOut();
}
