/*
 * Checks the sound kit on inputs whose right answer can be worked out by hand. Constant levels and
 * sines go through the envelopes, mixing, limiting, filters and loop joining; the result is then
 * read back at one moment, through SamplesFor, or measured over a stretch with the SoundProbes.
 * Most expected lengths and levels follow from the numbers in the same test, so changing a
 * duration or level means working them out again.
 */
#include "content/kit/sound/Sound.h"

#include <gtest/gtest.h>

#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Filters.h"
#include "content/kit/sound/Synth.h"
#include "SoundProbes.h"

using namespace SoundProbes;

namespace {
// With a flat input each output sample shows directly the gain or sum applied to it.
Sound Constant(float level, float seconds) { return Sound(std::vector<float>(Sound::SamplesFor(seconds), level)); }
Sound Sine(float hz, float seconds, float amplitude = 0.5f) {
  return MakeTone({.fromHz = hz, .seconds = seconds, .amplitude = amplitude});
}
}  // namespace

TEST(Adsr, AttackRisesDecaySettlesReleaseEndsAtZero) {
  // Attack 0.05 s, decay 0.1 s to level 0.6, release 0.2 s. Held for 0.5 s, it ends at 0.5 + 0.2 =
  // 0.7 s.
  Adsr env{0.05f, 0.1f, 0.6f, 0.2f};
  float held = 0.5f;
  EXPECT_FLOAT_EQ(env.LevelAt(0, held), 0.0f);
  float previous = 0;
  for (float t = 0.001f; t <= 0.05f; t += 0.001f) {
    float level = env.LevelAt(t, held);
    EXPECT_GT(level, previous);
    previous = level;
  }
  EXPECT_NEAR(env.LevelAt(0.05f, held), 1.0f, 1e-4);
  EXPECT_NEAR(env.LevelAt(0.15f, held), 0.6f, 1e-4);
  EXPECT_FLOAT_EQ(env.LevelAt(0.4f, held), 0.6f);
  previous = 0.6f;
  // Starts just after the release at 0.5 s, where the level is still 0.6 and a strict fall would
  // fail.
  for (float t = 0.51f; t < 0.7f; t += 0.01f) {
    float level = env.LevelAt(t, held);
    EXPECT_LT(level, previous);
    previous = level;
  }
  EXPECT_FLOAT_EQ(env.LevelAt(0.7f, held), 0.0f);
  EXPECT_FLOAT_EQ(env.Duration(held), 0.7f);
  // Released during the attack: falls from where it got to, with no jump.
  EXPECT_NEAR(env.LevelAt(0.0201f, 0.02f), env.LevelAt(0.02f, 0.02f), 1e-3);
  // Too-quick attacks are slowed so that the first samples stay near 0.
  Adsr instant{0, 0, 1, 0};
  EXPECT_LT(instant.LevelAt(1.0f / kSampleRate, 1), 0.05f);
}

TEST(Sound, EnvelopeShapesTheWholeSoundAndEndsSilent) {
  Sound s = Constant(1, 0.5f);
  // The release is fitted inside the 0.5 s, so it runs from 0.3 s; the last check compares its
  // beginning with its end.
  s.Envelope({0.05f, 0.05f, 0.5f, 0.2f});
  EXPECT_LT(std::fabs(s[0]), 0.02f);
  EXPECT_FLOAT_EQ(s[s.size() - 1], 0.0f);
  EXPECT_GT(Rms(s.samples(), 0.04f, 0.05f), Rms(s.samples(), 0.0f, 0.01f));   // attack rises
  EXPECT_NEAR(s[Sound::SamplesFor(0.2f)], 0.5f, 1e-4);                       // sustain
  EXPECT_LT(Rms(s.samples(), 0.45f, 0.5f), Rms(s.samples(), 0.3f, 0.35f));    // release falls
  // A release longer than the sound still ends at 0.
  Sound shortOne = Constant(1, 0.05f);
  shortOne.Envelope({0.01f, 0.01f, 0.8f, 1.0f});
  EXPECT_FLOAT_EQ(shortOne[shortOne.size() - 1], 0.0f);
}

TEST(Sound, ToClipNeverClipsAndStartsAndEndsAtZero) {
  Sound loud = Sine(440, 0.3f, 4.0f);
  loud.Mix(Constant(0.8f, 0.3f));  // a DC offset, so the ends are far from 0 before finishing
  AudioClip clip = loud.ToClip("loud");
  EXPECT_EQ(clip.name(), "loud");
  EXPECT_EQ(clip.sampleRate(), 48000);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_NEAR(clip.length(), 0.3f, 1e-4);
  float peak = 0;
  for (float v : clip.samples()) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 1.0f);
  // The lower bound keeps a clip that was merely turned far down from passing.
  EXPECT_GT(peak, 0.9f);
  EXPECT_FLOAT_EQ(clip.samples().front(), 0.0f);
  EXPECT_FLOAT_EQ(clip.samples().back(), 0.0f);
  EXPECT_TRUE(Sound().ToClip("empty").samples().empty());
}

TEST(Sound, SoftLimitLeavesQuietSamplesAndBendsLoudOnesBelowOne) {
  EXPECT_FLOAT_EQ(SoftLimit(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(SoftLimit(-0.7f), -0.7f);
  float previous = 0;
  for (float x = 0; x < 50; x += 0.01f) {
    float y = SoftLimit(x);
    // Not strictly greater: far above the knee, neighbouring results can round to the same float.
    EXPECT_GE(y, previous);
    EXPECT_LT(y, 1.0f);
    EXPECT_FLOAT_EQ(SoftLimit(-x), -y);
    previous = y;
  }
  // No corner at the knee: the slope just above it is still about 1.
  EXPECT_NEAR((SoftLimit(0.701f) - SoftLimit(0.7f)) / 0.001f, 1.0f, 0.02f);
}

TEST(Sound, MixAppendConcatenateAndTrimLengths) {
  Sound a = Constant(0.25f, 0.1f);
  // The second sound starts at 0.05 s, so it ends at 0.15 s and the two overlap from 0.05 to 0.1
  // s, where 0.25 + 0.25 = 0.5.
  a.Mix(Constant(0.25f, 0.1f), 0.05f);
  EXPECT_EQ(a.size(), Sound::SamplesFor(0.15f));
  EXPECT_FLOAT_EQ(a[Sound::SamplesFor(0.02f)], 0.25f);
  EXPECT_FLOAT_EQ(a[Sound::SamplesFor(0.07f)], 0.5f);
  EXPECT_FLOAT_EQ(a[Sound::SamplesFor(0.12f)], 0.25f);
  Sound b = Constant(0.1f, 0.2f);
  // Here the time is a gap after the end, not a start time as in Mix: 0.2 + 0.05 + 0.1 = 0.35 s.
  b.Append(Constant(0.1f, 0.1f), 0.05f);
  EXPECT_EQ(b.size(), Sound::SamplesFor(0.35f));
  EXPECT_FLOAT_EQ(b[Sound::SamplesFor(0.22f)], 0.0f);  // the gap
  Sound c = Sound::Concatenate({Constant(0.1f, 0.1f), Constant(0.1f, 0.1f), Constant(0.1f, 0.1f)}, 0.1f);
  EXPECT_EQ(c.size(), Sound::SamplesFor(0.5f));
  // The cut falls inside the second part (0.2 to 0.3 s), where the level is 0.1, so the final 0
  // must come from Trim itself.
  c.Trim(0.25f);
  EXPECT_EQ(c.size(), Sound::SamplesFor(0.25f));
  EXPECT_FLOAT_EQ(c[c.size() - 1], 0.0f);
  EXPECT_EQ(Sound::Silence(-1).size(), 0);
  EXPECT_EQ(Sound::Silence(1e9f).size(), Sound::SamplesFor(600));
}

TEST(Sound, GainNormalizeAndEcho) {
  Sound s = Sine(300, 0.2f, 0.3f);
  EXPECT_NEAR(s.Peak(), 0.3f, 1e-3);
  s.Normalize(0.9f);
  EXPECT_NEAR(s.Peak(), 0.9f, 1e-5);
  s.Gain(0.5f);
  EXPECT_NEAR(s.Peak(), 0.45f, 1e-5);
  Sound silent = Sound::Silence(0.1f);
  // Silence has no peak to scale by; dividing by it would give values that are not numbers.
  silent.Normalize();
  EXPECT_EQ(silent.Peak(), 0.0f);

  // A single full sample makes each echo readable alone: 0.5 after one delay, 0.5 * 0.5 = 0.25
  // after two. The sound grows by both delays.
  Sound click(std::vector<float>(10, 0.0f));
  click.samples()[0] = 1;
  click.Echo(0.01f, 0.5f, 2);
  ASSERT_EQ(click.size(), Sound::SamplesFor(0.02f) + 10);
  EXPECT_FLOAT_EQ(click[Sound::SamplesFor(0.01f)], 0.5f);
  EXPECT_FLOAT_EQ(click[Sound::SamplesFor(0.02f)], 0.25f);
}

TEST(Filters, PassTheirBandAndDampTheRest) {
  struct FilterCase {
    const char* name;
    std::function<void(Sound&)> apply;
    float passHz, stopHz;
  };
  const FilterCase cases[] = {
      {"low-pass", [](Sound& s) { s.LowPass(500); }, 100, 5000},
      {"high-pass", [](Sound& s) { s.HighPass(2000); }, 8000, 200},
      {"band-pass", [](Sound& s) { s.BandPass(1000, 2); }, 1000, 4000},
      {"one-pole", [](Sound& s) { OnePole f; f.SetCutoff(300); for (float& v : s.samples()) v = f.LowPass(v); }, 60, 6000},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sound pass = Sine(c.passHz, 0.5f), stop = Sine(c.stopHz, 0.5f);
    c.apply(pass);
    c.apply(stop);
    // A sine of amplitude 0.5 has an RMS of about 0.354, so passing means above 0.247 and damped
    // means below 0.053. The first 0.1 s is left out while the filter settles.
    EXPECT_GT(Rms(pass.samples(), 0.1f, 0.5f), 0.7f * 0.5f / std::sqrt(2.0f));
    EXPECT_LT(Rms(stop.samples(), 0.1f, 0.5f), 0.15f * 0.5f / std::sqrt(2.0f));
  }
}

TEST(Filters, SweepsMoveTheirBandOverTheSound) {
  // The tone stays at 3000 Hz while the band moves, so it is loud only at the end of the sweep
  // that lies on it.
  Sound early = Sine(3000, 1.0f), late = Sine(3000, 1.0f);
  early.BandPassSweep(3000, 300, 3);
  late.BandPassSweep(300, 3000, 3);
  EXPECT_GT(Rms(early.samples(), 0.0f, 0.2f), 3 * Rms(early.samples(), 0.8f, 1.0f));
  EXPECT_GT(Rms(late.samples(), 0.8f, 1.0f), 3 * Rms(late.samples(), 0.0f, 0.2f));
}

TEST(Sound, JoinedLoopRunsEachPartIntoTheNextAndTheLastIntoTheFirst) {
  // Two parts of 0.3 s overlapping by 0.1 s: 0.4 s of loop, the overlaps summed, the second part's
  // end folded onto the start.
  const Sound a(std::vector<float>(Sound::SamplesFor(0.3f), 0.25f)), b(std::vector<float>(Sound::SamplesFor(0.3f), 0.5f));
  // Part b starts at 0.2 s and would end at 0.5 s; its last 0.1 s wraps onto the start. Overlaps
  // are added at full level, not crossfaded, hence 0.25 + 0.5 = 0.75.
  const Sound loop = Sound::JoinedLoop({a, b}, 0.1f);
  ASSERT_EQ(loop.size(), Sound::SamplesFor(0.4f));
  EXPECT_FLOAT_EQ(loop[Sound::SamplesFor(0.15f)], 0.25f);          // a alone
  EXPECT_FLOAT_EQ(loop[Sound::SamplesFor(0.25f)], 0.75f);          // a and b
  EXPECT_FLOAT_EQ(loop[Sound::SamplesFor(0.35f)], 0.5f);           // b alone
  EXPECT_FLOAT_EQ(loop[Sound::SamplesFor(0.05f)], 0.75f);          // b's end over a's start
  // Scaled to a loudness, its peak held under the cap.
  Sound louder = loop;
  // The loop's RMS is about 0.6 and -2 dB is about 0.794, a gain of 1.32 that would lift the 0.75
  // peak to 0.99; the cap wins and the loudness stays below the one asked for.
  louder.SetRms(-2, 0.85f);
  EXPECT_NEAR(louder.Peak(), 0.85f, 1e-5);
  Sound softer = loop;
  softer.SetRms(-30);
  EXPECT_NEAR(softer.RmsDb(), -30.0f, 0.01f);
  EXPECT_TRUE(Sound::JoinedLoop({}, 0.1f).empty());
  // An empty sound reports a finite floor instead of the logarithm of zero.
  EXPECT_EQ(Sound().RmsDb(), -200.0f);
}
