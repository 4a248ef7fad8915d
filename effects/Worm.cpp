/*
 * Runs one worm's turn, from rising out of a hole to handing itself back to the game. Init resets
 * the state left by the last turn and starts Appearing and Hidding side by side; a touch adds Hit.
 * Hit does not stop Hidding: whichever reaches NextWorm first ends the turn, since being hidden
 * stops the other.
 */
#include "effects/Worm.h"

#include "effects/Guacamole.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/render/SortingGroup.h"
#include "platform/base/Random.h"
#include "toolkit/tween/CodeAnimation.h"

using Curve = CodeAnimation::CurveType;

void Worm::Awake() {
  if (!_bodySkeleton) _bodySkeleton = GetComponentInChildren<SkeletonAnimation>(true);
  PlayBody("idle");
  _coll = GetComponent<BoxCollider2D>();
  if (_coll) _coll->SetEnabled(false);
}

void Worm::OnDestroy() { SpongeShowParts::StopOwned(_sounds); }

void Worm::PlayBody(const char* animation) {
  if (_bodySkeleton) _bodySkeleton->AnimationState().SetAnimation(0, animation, true);
}

// Stops the running slide first, so that two tweens never pull at the worm together. The target is
// counted from the present spot: a worm at y = 2 with dy = -1 goes to 1.
void Worm::Slide(float dy, float time, int curve) {
  CodeAnimation::Stop(_tween);
  const Vector3 at = transform()->position();
  _tween = CodeAnimation::Animate(transform(), time, static_cast<Curve>(curve), {.x = at.x, .y = at.y + dy});
}

// A null game or an empty index keeps the stored one, so the pool can set the game once and each
// spawn only the hole.
void Worm::Init(Vector2 pos, Transform* parent, int sortingOrder, Guacamole* guaca, std::optional<int> indexPos) {
  if (guaca) _guacamoleGame = guaca;
  if (indexPos) IndexPos = indexPos;
  _appeared = false;
  if (_coll) _coll->SetEnabled(false);
  transform()->SetPosition({pos.x, pos.y, 0});
  if (parent) transform()->SetParent(parent, true);
  if (auto* group = GetComponent<SortingGroup>()) group->sortingOrder = sortingOrder;
  Slide(1, _appearTime, static_cast<int>(Curve::OUT_BACK));
  StartRoutine(Appearing());
  StartRoutine(Hidding());
}

Routine Worm::Appearing() {
  PlayBody("idle");
  SpongeShowParts::PlayOwned(_sounds, _bushShaken, true);
  co_await Wait(_appearTime * kTouchableFrom);
  if (_coll) _coll->SetEnabled(true);
  _appeared = true;
}

Routine Worm::Hidding() {
  co_await Wait(static_cast<float>(Random::Range(2, 4)));
  // Matters for a slow rise: with _appearTime = 4 the worm is up only after 3.4 s, later than a
  // stay of 2 or 3 s.
  co_await WaitUntil([this]() -> bool { return _appeared; });
  Slide(-1, _appearTime, static_cast<int>(Curve::IN_BACK));
  co_await Wait(_appearTime - kTurnEndsBeforeSink);
  if (_coll) _coll->SetEnabled(false);
  if (_guacamoleGame) _guacamoleGame->NextWorm(this);
}

void Worm::OnPointerDown() {
  if (_coll && _coll->enabled()) StartRoutine(Hit());
}

Routine Worm::Hit() {
  if (_hitWorm) _hitWorm->Play();
  if (_guacamoleGame) _guacamoleGame->HandDestroy();
  // Keeps further touches out, so one appearance can be hit only once.
  if (_coll) _coll->SetEnabled(false);
  SpongeShowParts::PlayOwned(_sounds, _hit, true);
  SpongeShowParts::PlayOwned(_sounds, _wormYield, true);
  if (_guacamoleGame) _guacamoleGame->CharacterReaction();
  PlayBody("hit");
  Slide(-1, kHitSink, static_cast<int>(Curve::IN_QUAD));
  co_await Wait(kHitSink);
  if (_guacamoleGame) _guacamoleGame->NextWorm(this);
}
