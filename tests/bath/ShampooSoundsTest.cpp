// Every clip of the shampoo shows, measured: loud enough to be heard, never clipping, at an effect's
// loudness (the inflating loop under the music), no clicks at the ends of the one-shots, and the
// inflating loop joining without a jump.

#include <gtest/gtest.h>

#include "bath/ClipLevels.h"
#include "content/effects/ShampooShowSounds.h"
#include "platform/core/Engine.h"

namespace {
using ClipLevels::Kind;

TEST(ShampooSoundsTest, EveryClipIsHeardAtAnEffectsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace ShampooShowSounds;
  // A loop that plays on sits under the music; every one-shot is over within 3 s.
  ClipLevels::Expect({{"_waterSplashFX", FishSplash()},  {"_fallSFX", WormFall()},
                      {"_impactSFX", WormImpact()},      {"_yieldSFX", WormYield()},
                      {"_hammerSFX", WormHammer()},      {"_exitSFX", WormExit()},
                      {"_creationSFX", BallPop()},       {"_flyingSFX", RocketFly()},
                      {"_explosionSFX", RocketBang()},   {"_inflateBalloonSFX", InflateLoop(), Kind::SoftLoop},
                      {"_explodeSFX", HeartBang()},      {"_magicSpellSFX", MagicSpell()},
                      {"_werewolfhowlSFX", Howl()},      {"_stringsSFX", Strings()},
                      {"_batsFlySFX", BatWings()}},
                     3.0f);
}

}  // namespace
