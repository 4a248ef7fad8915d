/*
 * Runs a lemon grove in which the little lemons and the character answer touches. Awake records
 * where the trees belong and parks them off screen, AnimationIn brings them back and then opens
 * the little lemons and the character to touch, and AnimationOut returns the trees to the parking
 * points. _characterCanBeTouched is the lock that lets one sting run at a time, and HandEnabled
 * keeps the tutorial hand tapping.
 */
#include "effects/bathsalt/BathSaltAnimationYellow.h"

#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/core/Camera.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

namespace {
// World point on the bottom edge of the screen, u across its width: 0 is the left edge, 1 the
// right. Without a camera u itself serves as x.
Vector2 ViewportBottom(Camera* cam, float u) { return cam ? cam->ViewportToWorldPoint({u, 0, 0}).xy() : Vector2{u, 0}; }
void MoveToX(Transform* t, float x) {
  if (!t) return;
  const Vector3 p = t->position();
  t->SetPosition({x, p.y, 0});
}
}  // namespace

void BathSaltAnimationYellow::Awake() {
  _cam = Camera::main();
  // Both places must be read before MoveToX shifts the trees, as the entry ends at them and the
  // exit keeps their heights.
  if (_leftTree) _initLeftTree = _leftTree->position().xy();
  if (_rightTree) _initRightTree = _rightTree->position().xy();
  // Half a screen beyond each edge: -0.5 lies left of 0, 1.5 right of 1.
  xPos1 = ViewportBottom(_cam, -0.5f);
  xPos2 = ViewportBottom(_cam, 1.5f);
  MoveToX(_leftTree.get(), xPos1.x);
  MoveToX(_rightTree.get(), xPos2.x);
  if (_background) _background->color = Color(1, 1, 1, 0);
  _idleAnim = "idle";
}

void BathSaltAnimationYellow::OnDestroy() { StopOwned(_sounds); }

Routine BathSaltAnimationYellow::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (_bee) {
    _bee->AnimationState().SetAnimation(0, "in", false);
    _bee->AnimationState().AddAnimation(0, "flying_still_tree", true, 0);
  }
  if (_leftTree)
    CodeAnimation::Animate(_leftTree.get(), kEntry, Curve::LINEAR,
                           {.x = _initLeftTree.x, .y = _initLeftTree.y, .z = kTreeDepth});
  if (_rightTree)
    CodeAnimation::Animate(_rightTree.get(), kEntry, Curve::LINEAR,
                           {.x = _initRightTree.x, .y = _initRightTree.y, .z = kTreeDepth});
  if (_background) CodeAnimation::BlendColor(_background.get(), kEntry, Curve::LINEAR, {.a = 1.0f});
  for (Lemon& lemon : _lemons) StartRoutine(lemon.StartToEndScreen());
  ChangeWater(_bathType);
  HandEnabled = true;
  co_await Wait(kEntry);
  // The trees stand in their places (their tweens end now) before the little lemons take theirs.
  if (_leftTree) _leftTree->SetPosition({_initLeftTree.value().x, _initLeftTree.value().y, kTreeDepth});
  if (_rightTree) _rightTree->SetPosition({_initRightTree.value().x, _initRightTree.value().y, kTreeDepth});
  for (const Ref<LittleLemon>& little : _littleLemons)
    if (little) little->Init(this);
  StartRoutine(HandTutorial());
  co_await BathSaltAnimation::AnimationIn();
  // Opened only after the base entry has finished; until then OnTouchCharacter returns at once.
  _characterCanBeTouched = true;
}

void BathSaltAnimationYellow::OnTouchCharacter() {
  if (!_characterCanBeTouched) return;
  // BiteCharacter opens it again after its two waits, 2 + 2 = 4 s.
  _characterCanBeTouched = false;
  Register(StartRoutine(BiteCharacter()));
}

Routine BathSaltAnimationYellow::BiteCharacter() {
  PlayOwned(_sounds, _beeSound, false);
  if (_bee) {
    _bee->AnimationState().SetAnimation(0, "sting_stays", false);
    _bee->AnimationState().AddAnimation(0, "flying_still_tree", true, 0);
  }
  // The sound and the bee start at once; the character reacts 2 s later and is looked up only
  // then, as it may have gone.
  co_await Wait(kStingDive);
  if (Character* c = TheCharacter()) {
    c->SoundOh();
    c->SetReaction("cover", false, 0);
    c->AddReaction("angry", false, 0, 0);
    c->AddReaction("idle", false, 0, 0);
  }
  co_await Wait(kStingAnger);
  _characterCanBeTouched = true;
}

Routine BathSaltAnimationYellow::HandTutorial() {
  co_await Wait(kHandAfter);
  Washing::Controller* c = Bath();
  if (!c || !c->HandPrefab || _littleLemons.empty() || !_littleLemons[0]) co_return;
  const Vector3 at = _littleLemons[0]->transform()->position();
  _handObject = Instantiate(c->HandPrefab.get(), at, Quaternion::identity(), transform());
  Ref<Hand> hand = _handObject->GetComponent<Hand>();
  if (hand) hand->StartRoutine(hand->Teleport(hand->transform(), at.xy()));
  while (HandEnabled && hand) {
    hand->StartRoutine(hand->Click());
    co_await Wait(kHandTap);
    // The hand may have been destroyed during the wait, so it is checked again.
    if (hand) hand->StartRoutine(hand->Release());
  }
  if (_handObject) Destroy(_handObject.get());
}

Routine BathSaltAnimationYellow::AnimationOut() {
  for (Lemon& lemon : _lemons) lemon.Stop();
  if (_leftTree)
    CodeAnimation::Animate(_leftTree.get(), kEntry, Curve::LINEAR, {.x = xPos1.x, .y = _initLeftTree.y, .z = kTreeDepth});
  if (_rightTree)
    CodeAnimation::Animate(_rightTree.get(), kEntry, Curve::LINEAR, {.x = xPos2.x, .y = _initRightTree.y, .z = kTreeDepth});
  if (_background) CodeAnimation::BlendColor(_background.get(), kEntry, Curve::LINEAR, {.a = 0.0f});
  if (_parallax) _parallax->FadeOut();
  // The tweens above run for the same 1 s, so the trees and background are done before the base
  // class closes the show.
  co_await Wait(kEntry);
  co_await BathSaltAnimation::AnimationOut();
}
