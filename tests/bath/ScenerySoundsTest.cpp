// Every clip of the scenery bath-salt shows, measured: loud enough to be heard, never clipping,
// effects at an effect's loudness and the tunes under them, no clicks at the ends of the one-shots,
// taps quick to start, and the tunes looping without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/effects/ScenerySounds.h"
#include "platform/core/Engine.h"

namespace {

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

struct Clip {
  const char* field;
  AudioClipPtr clip;
  bool tune;
  bool tap;  // answers a touch at once: sounds within its first 10 ms
};

TEST(ScenerySoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace ScenerySounds;
  const Clip clips[] = {
      {"_toucanFlying", WingFlaps(), false, false},      {"_toucanBranchig", BranchCreak(), false, false},
      {"_toucanScreaming", ToucanSquawk(), false, true}, {"_toucanBrushing", ToucanPreen(), false, true},
      {"_toucanPeaking", ToucanPeck(), false, false},    {"_snakeHissing", SnakeHiss(), false, true},
      {"_snakeGulping", SnakeGulp(), false, false},      {"jungle _music", JungleTune(), true, false},
      {"_beeSound", BeeSting(), false, true},            {"_collision", LemonBump(), false, false},
      {"_fall", LemonFall(), false, true},               {"_explosion", LemonBurst(), false, true},
      {"grove _music", GroveTune(), true, false},        {"_bushShaken", BushRustle(), false, false},
      {"_hit (worm)", WormWhack(), false, true},         {"_wormYield", WormSqueak(), false, true},
      {"_throwing", BallThrow(), false, true},           {"_hit (snow)", SnowballSplat(), false, false},
      {"_hit (slime)", SlimeSplat(), false, false},
  };
  for (const Clip& e : clips) {
    SCOPED_TRACE(e.field);
    ASSERT_TRUE(e.clip);
    const auto& s = e.clip->samples();
    ASSERT_FALSE(s.empty());
    double peak = 0, sum = 0, largest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
      if (i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    const double rms = Db(std::sqrt(sum / s.size()));
    std::printf("  %-18s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field, e.clip->length(), Db(peak), rms);
    EXPECT_LE(Db(peak), -1.0);
    if (e.tune) {
      EXPECT_GE(rms, -22.5);
      EXPECT_LE(rms, -17.5);
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << "jumps at its loop point";
      continue;
    }
    EXPECT_GE(rms, -20.0);
    EXPECT_LE(rms, -13.0);
    EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
    if (e.tap) {
      // Heard within the first 10 ms: some sample there above -30 dBFS.
      const size_t first = std::min(s.size(), static_cast<size_t>(0.01 * 48000));
      double early = 0;
      for (size_t i = 0; i < first; ++i) early = std::max(early, static_cast<double>(std::fabs(s[i])));
      EXPECT_GT(Db(early), -30.0) << "starts late";
    }
  }
}

}  // namespace
