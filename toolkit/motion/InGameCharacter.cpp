/*
 * Builds one randomly picked character, keeps it off at its hiding point and runs its reactions.
 * The three Start methods share BeginReaction, which takes the _animating flag and plays a clip;
 * the routine started after it releases the flag as its last step. The slides use the two points
 * that RecomputePositions derived from the camera, so a later camera change moves them only once
 * Reset runs again.
 */
#include "toolkit/motion/InGameCharacter.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/AppServices.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
// The camera size the character's scale and points are designed for.
constexpr float kDesignOrthographicSize = 5;
}  // namespace

void InGameCharacter::Awake() {
  if (_possibleCharacters.empty()) return;
  // The upper bound is the size itself, so the index below relies on Range leaving it out.
  const int pick = Random::Range(0, static_cast<int>(_possibleCharacters.size()));
  const SkeletonDataAssetPtr& asset = _possibleCharacters[static_cast<size_t>(pick)];
  if (!asset) {
    Log::Error("InGameCharacter \"" + gameObject()->name + "\": possible character " + std::to_string(pick) +
               " has no skeleton asset");
    return;
  }
  SkeletonAnimation* character = SkeletonAnimation::NewSkeletonAnimationGameObject(asset, transform());
  _character = character;
  character->AnimationState().AddAnimation(0, "idle", true, 0);
  character->gameObject()->AddComponent<InGameCharacterTouch>();
  character->gameObject()->AddComponent<BoxCollider2D>();
  Reset();
}

void InGameCharacter::Reset() {
  if (!_character) return;
  Camera* cam = Camera::main();
  // The scale follows the view: a camera size of 7.5 gives 1.5, and without a camera the ratio is
  // 1.
  const float sizeRatio = cam ? cam->orthographicSize / kDesignOrthographicSize : 1;
  Transform* t = _character->transform();
  const float s = _scale * t->localScale.x * sizeRatio;
  t->SetLocalScale({s, s, s});
  RecomputePositions();
  t->SetLocalPosition(_hidePosition);
}

void InGameCharacter::RecomputePositions() {
  Camera* cam = Camera::main();
  // Stays zero on a centred axis, or on both axes without a camera, so the original points are
  // then used as they are. With size 5, aspect 1.6 and the default left and bottom anchors it is
  // (-8, -5), which puts the default hide point at (-18, -18).
  Vector2 offset;
  if (cam) {
    const float halfHeight = cam->orthographicSize, halfWidth = halfHeight * cam->aspect();
    if (_anchorX == AnchorX::Left) offset.x = -halfWidth;
    else if (_anchorX == AnchorX::Right) offset.x = halfWidth;
    if (_anchorY == AnchorY::Top) offset.y = halfHeight;
    else if (_anchorY == AnchorY::Bottom) offset.y = -halfHeight;
  }
  _hidePosition = {offset.x + _hidePositionOriginal.x, offset.y + _hidePositionOriginal.y, 0};
  _showPosition = {offset.x + _showPositionOriginal.x, offset.y + _showPositionOriginal.y, 0};
}

// False means a reaction is still running, and the caller must then start no routine. The index is
// the caller's own counter, taken by reference so that each kind of reaction keeps its place in
// its list.
bool InGameCharacter::BeginReaction(const std::vector<AudioClipPtr>& clips, int& index) {
  if (_animating) return false;
  _animating = true;
  if (!clips.empty()) {
    // A counter outside the list restarts at the first clip. With three clips, 2 plays the third
    // and then wraps to 0.
    if (index < 0 || index >= static_cast<int>(clips.size())) index = 0;
    AppServices::PlaySound(clips[static_cast<size_t>(index)], false);
    index = (index + 1) % static_cast<int>(clips.size());
  }
  return true;
}

void InGameCharacter::SetReaction(const char* animation) {
  if (!_character) return;
  ::AnimationState& state = _character->AnimationState();
  state.SetAnimation(0, animation, false);
  // Queued behind the one-shot with no extra delay, so the character does not stay frozen in its
  // last pose.
  state.AddAnimation(0, "idle", true, 0);
}

void InGameCharacter::StartWinAnimation() {
  if (BeginReaction(_winAudioClips, _winAudioClipIndex)) StartRoutine(ShowReaction("ok"));
}

void InGameCharacter::StartLoseAnimation() {
  if (BeginReaction(_loseAudioClips, _loseAudioClipIndex)) StartRoutine(ShowReaction("wrong"));
}

void InGameCharacter::StartTouchAnimation() {
  if (BeginReaction(_touchAudioClips, _touchAudioClipIndex)) StartRoutine(TouchReaction());
}

Routine InGameCharacter::ShowReaction(const char* animation) {
  using Curve = CodeAnimation::CurveType;
  Transform* character = _character ? _character->transform() : nullptr;
  CodeAnimation::Animate(character, _animationSpeed, Curve::OUT_CUBIC,
                         {.x = _showPosition.x, .y = _showPosition.y, .z = _showPosition.z});
  co_await Wait(_animationSpeed);
  SetReaction(animation);
  co_await Wait(_expostitionTime);
  // Fetched again because the character may have gone during the waits.
  character = _character ? _character->transform() : nullptr;
  CodeAnimation::Animate(character, _animationSpeed, Curve::IN_CUBIC,
                         {.x = _hidePosition.x, .y = _hidePosition.y, .z = _hidePosition.z});
  co_await Wait(_animationSpeed);
  // Until here new reactions are refused: 0.2 + 1 + 0.2 = 1.4 seconds with the default times.
  _animating = false;
}

Routine InGameCharacter::TouchReaction() {
  SetReaction("ok");
  co_await Wait(kTouchReactionTime);
  _animating = false;
}

void InGameCharacterTouch::Awake() {
  Transform* parent = transform()->parent();
  if (parent) _parent = parent->GetComponent<InGameCharacter>();
}

void InGameCharacterTouch::OnPointerDown() {
  if (_parent && _parent->_touchable) _parent->StartTouchAnimation();
}
