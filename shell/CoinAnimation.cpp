/*
 * Flies a coin along a generated clip and ends its life from an event inside that clip. Start
 * builds the clip from the points and duration, so these must be set before the first frame. The
 * clip's last key and its "Die" event share the same time, which ties the burst, sound and
 * destruction to the arrival.
 */
#include "shell/CoinAnimation.h"

#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "toolkit/AppServices.h"

AudioClipPtr CoinAnimation::coinsSound;

// Example for one axis: start 0, mid 4 and end 10 give a halfway key of (10 + 2) / 2 = 6.
std::shared_ptr<AnimationClip> CoinAnimation::BuildClip(Vector3 start, Vector3 mid, Vector3 end, float duration) {
  auto clip = std::make_shared<AnimationClip>(kClipName);
  // Halfway the coin passes between the end and the middle of start and bend point.
  const Vector3 half = (end + (start + mid) * 0.5f) * 0.5f;
  auto axis = [&](float s, float h, float e) {
    AnimationCurve curve;
    curve.AddKey(0, s);
    curve.AddKey(duration * 0.5f, h);
    curve.AddKey(duration, e);
    curve.SmoothTangents();
    return curve;
  };
  clip->SetCurve("", ClipProperty::LocalPositionX, axis(start.x, half.x, end.x));
  clip->SetCurve("", ClipProperty::LocalPositionY, axis(start.y, half.y, end.y));
  clip->AddEvent(duration, "Die");
  clip->wrapMode = WrapMode::Once;
  return clip;
}

void CoinAnimation::Start() {
  LegacyAnimation* player = anim.get();
  // An assigned player wins, then one already on the coin, and a new one is the last resort.
  if (!player) player = GetComponent<LegacyAnimation>();
  if (!player) player = gameObject()->AddComponent<LegacyAnimation>();
  anim = player;
  player->playAutomatically = false;
  player->AddClip(BuildClip(start, mid, end, duration), kClipName);
  player->Play(kClipName);
}

void CoinAnimation::OnAnimationEvent(const std::string& name) {
  if (name == "Die") Die();
}

void CoinAnimation::Die() {
  if (ParticleSystem* burst = ps.get()) {
    burst->transform()->SetPosition({end.x, end.y, 0});
    burst->Emit(kArrivalStars);
  }
  if (coinsSound) AppServices::PlaySound(coinsSound, false);
  Destroy(gameObject());
}
