/*
 * Runs a garden scene around the bath in three steps. Awake hides the scenery, AnimationIn tweens
 * it into view, and AnimationOut sends it away again before handing over to the base class. The
 * steps share the transforms themselves: AnimationIn and AnimationOut work out the trees' targets
 * from where the trees stand at that moment, so Awake has to run first.
 */
#include "effects/bathsalt/BathSaltAnimationRose.h"

#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "toolkit/tween/CodeAnimation.h"

using namespace SpongeShowParts;
using Curve = CodeAnimation::CurveType;

void BathSaltAnimationRose::Awake() {
  if (_background) _background->color = Color(1, 1, 1, 0);
  // Each tree waits _treeMovement outside its place, and AnimationIn adds the same amount back.
  // With the default 7, a left tree placed at x = -3 waits at -10 and slides back to -3.
  if (_leftTree) _leftTree->SetLocalPosition(_leftTree->localPosition - Vector3{_treeMovement, 0, 0});
  if (_rightTree) _rightTree->SetLocalPosition(_rightTree->localPosition + Vector3{_treeMovement, 0, 0});
  for (const Ref<Transform>& bush : _bushes)
    if (bush) bush->SetLocalScale({0, 0, 0});
  _idleAnim = "idle_worms";
}

Routine BathSaltAnimationRose::AnimationIn() {
  ShowerManager::ChangeEffectIfAny(_bathType);
  SetReaction("idle_worms", true);
  if (_background) Register(CodeAnimation::BlendColor(_background.get(), kBackgroundIn, Curve::LINEAR, {.a = 1.0f}));
  if (_leftTree)
    Register(CodeAnimation::Animate(_leftTree.get(), kTreesMove, Curve::OUT_QUAD,
                                    {.x = _leftTree->localPosition.x + _treeMovement}));
  if (_rightTree)
    Register(CodeAnimation::Animate(_rightTree.get(), kTreesMove, Curve::OUT_QUAD,
                                    {.x = _rightTree->localPosition.x - _treeMovement}));
  // The random delay staggers the bushes: with 1 s of growth, one finishes between 1.2 and 2 s
  // after the start.
  for (const Ref<Transform>& bush : _bushes)
    if (bush)
      Register(CodeAnimation::Animate(bush.get(), kBushGrow, Curve::OUT_ELASTIC,
                                      {.delay = Random::Range(0.2f, 1.0f), .xScale = 1.0f, .yScale = 1.0f, .zScale = 1.0f}));
  ChangeWater(_bathType);
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationRose::AnimationOut() {
  SetReaction("idle", true);
  Camera* cam = Camera::main();
  // A viewport height of -1 is a whole screen below the bottom edge; without a camera -10 is used.
  const float below = cam ? cam->ViewportToWorldPoint({0, -1, 0}).y : -10;
  for (const Ref<ParticleSystem>& emitter : _particles)
    if (emitter) Register(CodeAnimation::Animate(emitter->transform(), kParticlesDown, Curve::LINEAR, {.y = below}));
  if (_guacamole) {
    _guacamole->gameObject()->SetActive(false);
    Destroy(_guacamole.get());
  }
  if (_background) Register(CodeAnimation::BlendColor(_background.get(), kBushShrink, Curve::LINEAR, {.a = 0.0f}));
  if (_leftTree)
    Register(CodeAnimation::Animate(_leftTree.get(), kTreesMove, Curve::IN_QUAD,
                                    {.x = _leftTree->localPosition.x - _treeMovement}));
  if (_rightTree)
    Register(CodeAnimation::Animate(_rightTree.get(), kTreesMove, Curve::IN_QUAD,
                                    {.x = _rightTree->localPosition.x + _treeMovement}));
  for (const Ref<Transform>& bush : _bushes)
    if (bush)
      Register(CodeAnimation::Animate(bush.get(), kBushShrink, Curve::IN_BACK,
                                      {.delay = Random::Range(0.0f, 0.7f), .xScale = 0.0f, .yScale = 0.0f}));
  // 0.75 s covers the 0.7 s of the trees and emitters and the 0.5 s background fade.
  co_await Wait(kExit);
  co_await BathSaltAnimation::AnimationOut();
}
