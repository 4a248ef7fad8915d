/*
 * Runs the same checks over a table of sound effects, each a function from a seed to a sound with
 * its expected peak. A new effect is covered once it has a row in the table.
 */
#include "content/kit/sound/Effects.h"

#include <gtest/gtest.h>

#include <functional>

#include "SoundProbes.h"

using namespace SoundProbes;

namespace {
struct EffectCase {
  const char* name;
  std::function<Sound(uint64_t)> make;
  float level;
};

std::vector<EffectCase> Effects() {
  using namespace SoundEffects;
  // Spray takes another argument before the seed, so a lambda fixes it at 1 to fit the common
  // signature.
  return {{"pop", Pop, 0.7f},           {"bloop", Bloop, 0.6f},     {"splash", Splash, 0.6f},
          {"squeak", Squeak, 0.6f},     {"scrub", Scrub, 0.4f},     {"spray", [](uint64_t s) { return Spray(1, s); }, 0.35f},
          {"boing", Boing, 0.65f},      {"whoosh", Whoosh, 0.45f},  {"thud", Thud, 0.7f},
          {"inflate", Inflate, 0.5f},   {"burst", Burst, 0.85f},    {"tap", Tap, 0.45f},
          {"coin", Coin, 0.6f},         {"sparkle", Sparkle, 0.45f}, {"success", Success, 0.7f},
          {"fanfare", Fanfare, 0.75f}};
}
}  // namespace

TEST(SoundEffects, AreShortLevelledAndSilentAtBothEnds) {
  for (const EffectCase& e : Effects()) {
    SCOPED_TRACE(e.name);
    Sound s = e.make(1);
    EXPECT_GT(s.seconds(), 0.03f);
    EXPECT_LT(s.seconds(), 2.0f);
    EXPECT_NEAR(s.Peak(), e.level, 1e-4);
    // The raw sound may start slightly off zero; the clip made from it below must begin and end at
    // exactly zero.
    EXPECT_LT(std::fabs(s[0]), 0.03f);
    EXPECT_LT(std::fabs(s[s.size() - 1]), 0.01f);
    AudioClip clip = s.ToClip(e.name);
    EXPECT_FLOAT_EQ(clip.samples().front(), 0.0f);
    EXPECT_FLOAT_EQ(clip.samples().back(), 0.0f);
  }
}

TEST(SoundEffects, SameSeedSameSoundAndSeedsVaryThem) {
  for (const EffectCase& e : Effects()) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.make(4).samples(), e.make(4).samples());
    bool varies = false;
    // Seeds 5 to 8 are tried until one differs from seed 4, so one chance match does not fail an
    // effect.
    for (uint64_t seed = 5; seed < 9 && !varies; ++seed) varies = e.make(seed).samples() != e.make(4).samples();
    EXPECT_TRUE(varies);
  }
}
