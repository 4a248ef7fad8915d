// Every clip of the shampoo shows, measured: loud enough to be heard, never clipping, at an effect's
// loudness (the inflating loop under the music), no clicks at the ends of the one-shots, and the
// inflating loop joining without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/effects/ShampooShowSounds.h"
#include "platform/core/Engine.h"

namespace {

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

TEST(ShampooSoundsTest, EveryClipIsHeardAtAnEffectsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace ShampooShowSounds;
  struct Clip {
    const char* field;
    AudioClipPtr clip;
    bool loop;
  };
  const Clip clips[] = {{"_waterSplashFX", FishSplash(), false},   {"_fallSFX", WormFall(), false},
                        {"_impactSFX", WormImpact(), false},       {"_yieldSFX", WormYield(), false},
                        {"_hammerSFX", WormHammer(), false},       {"_exitSFX", WormExit(), false},
                        {"_creationSFX", BallPop(), false},        {"_flyingSFX", RocketFly(), false},
                        {"_explosionSFX", RocketBang(), false},    {"_inflateBalloonSFX", InflateLoop(), true},
                        {"_explodeSFX", HeartBang(), false},       {"_magicSpellSFX", MagicSpell(), false},
                        {"_werewolfhowlSFX", Howl(), false},       {"_stringsSFX", Strings(), false},
                        {"_batsFlySFX", BatWings(), false}};
  for (const Clip& e : clips) {
    SCOPED_TRACE(e.field);
    ASSERT_TRUE(e.clip);
    const auto& s = e.clip->samples();
    ASSERT_FALSE(s.empty());
    double peak = 0, sum = 0, largest = 0, mean = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
      mean += s[i];
      if (i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    const double rms = Db(std::sqrt(sum / s.size()));
    std::printf("  %-20s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field, e.clip->length(), Db(peak), rms);
    EXPECT_LE(Db(peak), -1.0);
    if (e.loop) {
      // A loop that plays on sits under the music.
      EXPECT_GE(rms, -30.0);
      EXPECT_LE(rms, -18.0);
    } else {
      EXPECT_GE(rms, -20.0);
      EXPECT_LE(rms, -13.0);
    }
    EXPECT_LT(std::fabs(mean / s.size()), 0.01) << "a DC offset";
    if (!e.loop) {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
      EXPECT_LT(e.clip->length(), 3.0f);
    } else {
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << "jumps at its loop point";
    }
  }
}

}  // namespace
