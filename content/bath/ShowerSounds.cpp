/*
 * Synthesises the spray clip in code, levels it to kEffectLoopRmsDb and holds it in a
 * function-local static.
 */
#include "content/bath/ShowerSounds.h"

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"

namespace ShowerSounds {
AudioClipPtr Spray() {
  static AudioClipPtr clip;
  return Kit::Once(clip, [] { return SoundEffects::Spray(0.8f, 41).SetRms(kEffectLoopRmsDb).ToClip("shower-spray"); });
}
}  // namespace ShowerSounds
