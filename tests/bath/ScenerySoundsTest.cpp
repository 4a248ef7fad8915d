// Every clip of the scenery bath-salt shows, measured: loud enough to be heard, never clipping,
// effects at an effect's loudness and the tunes under them, no clicks at the ends of the one-shots,
// taps quick to start, and the tunes looping without a jump.

#include <gtest/gtest.h>

#include "bath/ClipLevels.h"
#include "content/effects/ScenerySounds.h"
#include "platform/core/Engine.h"

namespace {
using ClipLevels::Kind;
constexpr bool kTap = true;  // answers a touch at once: sounds within its first 10 ms

TEST(ScenerySoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace ScenerySounds;
  ClipLevels::Expect({
      {"_toucanFlying", WingFlaps()},                          {"_toucanBranchig", BranchCreak()},
      {"_toucanScreaming", ToucanSquawk(), Kind::Effect, kTap}, {"_toucanBrushing", ToucanPreen(), Kind::Effect, kTap},
      {"_toucanPeaking", ToucanPeck()},                        {"_snakeHissing", SnakeHiss(), Kind::Effect, kTap},
      {"_snakeGulping", SnakeGulp()},                          {"jungle _music", JungleTune(), Kind::Tune},
      {"_beeSound", BeeSting(), Kind::Effect, kTap},           {"_collision", LemonBump()},
      {"_fall", LemonFall(), Kind::Effect, kTap},              {"_explosion", LemonBurst(), Kind::Effect, kTap},
      {"grove _music", GroveTune(), Kind::Tune},               {"_bushShaken", BushRustle()},
      {"_hit (worm)", WormWhack(), Kind::Effect, kTap},        {"_wormYield", WormSqueak(), Kind::Effect, kTap},
      {"_throwing", BallThrow(), Kind::Effect, kTap},          {"_hit (snow)", SnowballSplat()},
      {"_hit (slime)", SlimeSplat()},
  });
}

}  // namespace
