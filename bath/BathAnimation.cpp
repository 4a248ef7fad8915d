/*
 * Plays a washing scene as nested routines: PlayAnimation awaits each group, a group awaits its
 * parts, and a part triggers its effects and ends one frame later. The effects run on by
 * themselves, so the pace comes from the delays, not from how long an effect lasts.
 */
#include "bath/BathAnimation.h"

#include "bath/BathItem.h"
#include "bath/Controller.h"
#include "effects/BathSaltAnimation.h"
#include "toolkit/tween/CodeAnimation.h"

Routine WashingAnimationParts::Play() const {
  if (_bathParticles) _bathParticles->Play();
  if (_skeleton && !_skeletonAnimationName.empty())
    _skeleton->AnimationState().SetAnimation(0, _skeletonAnimationName, false);
  if (SpriteRenderer* back = _backgroundRenderer.get()) {
    // Cleared before the blend is started, so the fade to alpha 1 begins from nothing.
    back->color.a = 0;
    CodeAnimation::BlendColor(back, _backgroundFadeTime, CodeAnimation::CurveType::OUT_CUBIC, {.a = 1});
  }
  co_await NextFrame();
}

Routine AnimationStructure::Play() const {
  for (const WashingAnimationParts& part : _animationParts) {
    // No pause: the parts follow each other frame by frame.
    if (_delay > 0) co_await Wait(_delay);
    co_await part.Play();
  }
}

Routine BathAnimation::PlayAnimation() {
  for (const AnimationStructure& group : _structure) {
    RoutineHandle h = StartRoutine(group.Play());
    co_await h;
  }
  // Effects of the last part may still be running; this is the time they get before the summoned
  // objects go.
  co_await Wait(_waitToDestroy);
  if (Washing::Controller* c = Washing::Controller::controller.get()) {
    if (c->SummonedItem) Destroy(c->SummonedItem.get());
    if (c->SummonedItemAnimation) Destroy(c->SummonedItemAnimation.get());
  }
}

void FoamCameraScript::Reset() {
  Camera* own = GetComponent<Camera>();
  Camera* main = Camera::main();
  if (own && main && own != main) own->orthographicSize = main->orthographicSize;
}
