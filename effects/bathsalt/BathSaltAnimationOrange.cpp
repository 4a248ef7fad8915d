#include "effects/bathsalt/BathSaltAnimationOrange.h"

#include "bath/ShowerManager.h"
#include "effects/sponge/SpongeShowParts.h"
#include "toolkit/tween/CodeAnimation.h"

using Curve = CodeAnimation::CurveType;

Routine BathSaltAnimationOrange::AnimationIn() {
  // Shown and draggable again after a blue or red show hid them, or any show's exit blocked them.
  ShowerManager::ChangeEffectIfAny(_bathType);
  SpongeShowParts::ChangeWater(_bathType);
  co_await BathSaltAnimation::AnimationIn();
}

Routine BathSaltAnimationOrange::AnimationOut() {
  for (const Ref<SpriteRenderer>& sprite : _sprites)
    if (sprite) CodeAnimation::BlendColor(sprite.get(), kFade, Curve::IN_QUART, {.a = 0.0f});
  co_await BathSaltAnimation::AnimationOut();
}
