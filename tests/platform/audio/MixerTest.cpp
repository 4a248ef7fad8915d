/*
 * Plays short generated clips through a Mixer and checks the signal that comes out, frame by
 * frame. Start gives a voice id, MixFrames pulls frames as an audio device would, and Left, Peak,
 * MeanPeriod and LargestStep boil the buffer down to numbers that can be compared. A voice moves
 * on by the frames mixed, so expected values follow from frame counts at 48 kHz and not from the
 * clock. The effect of Stop or Update is heard in the next mixed buffer, so a mix comes between
 * the command and the check.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/audio/AudioTestClips.h"

namespace {
// Mixes `frames` frames and returns the interleaved stereo signal.
std::vector<float> MixFrames(Mixer& m, int frames) {
  // The fill value is far outside the signal range, so a sample that Mix leaves unwritten shows
  // up. Silence has to be written as zeros.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
  m.Mix(out.data(), frames);
  return out;
}
std::vector<float> Left(const std::vector<float>& stereo) {
  std::vector<float> l;
  for (size_t i = 0; i < stereo.size(); i += 2) l.push_back(stereo[i]);
  return l;
}
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}
// Mean distance in frames between rising zero crossings.
double MeanPeriod(const std::vector<float>& s) {
  // Each crossing is placed between two samples by a straight line: with -0.1 at i - 1 and 0.3 at
  // i it lies at i - 0.75. This lets periods that are not whole frames, such as 100 / 1.5, be
  // measured closely.
  std::vector<double> crossings;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) crossings.push_back(i - s[i] / (s[i] - s[i - 1]));
  // Fewer than two crossings span no period; returning 0 also keeps the division below from
  // dividing by zero.
  if (crossings.size() < 2) return 0;
  return (crossings.back() - crossings.front()) / (crossings.size() - 1);
}
// A click is a large jump between neighbouring samples, so the tests bound this value by the
// steepest step the wanted signal can have.
float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}
}  // namespace

TEST(MixerTest, SineAtHalfVolumeGivesHalfPeakOnBothSides) {
  Mixer m;
  auto id = m.Start(SineClip(1.0f, 480), 0, {.volume = 0.5f});
  ASSERT_NE(id, 0u);
  auto out = MixFrames(m, 4800);
  EXPECT_NEAR(Peak(out), 0.5f, 1e-3);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_FLOAT_EQ(out[i], out[i + 1]);
  // The first frame is the clip's first sample, at once (no fade-in cuts the attack).
  EXPECT_FLOAT_EQ(out[0], 0);
  // 480 Hz at 48 kHz is 100 frames a period, so the crest is at frame 25; the factor 2 skips the
  // interleaved right samples.
  EXPECT_NEAR(out[2 * 25], 0.5f, 1e-3);  // a quarter period of 480 Hz at 48 kHz
}

TEST(MixerTest, PitchResamplesAndChangesThePeriod) {
  struct Case {
    float pitch;
    int clipRate;
    double period;  // in output frames, for a 480 Hz sine at its clip rate
  } cases[] = {
      {1.0f, 48000, 100.0}, {2.0f, 48000, 50.0}, {0.5f, 48000, 200.0},
      {1.0f, 24000, 100.0},  // the clip's own rate is honoured
      {1.0f, 44100, 100.0}, {1.5f, 44100, 100.0 / 1.5},
  };
  for (const Case& c : cases) {
    Mixer m;
    m.Start(SineClip(2.0f, 480, 0.5f, c.clipRate), 0, {.volume = 1, .pitch = c.pitch});
    // 9600 output frames are 0.2 s, which uses at most 0.4 s of the 2 s clip at pitch 2, so the
    // clip's end never enters the measurement.
    auto left = Left(MixFrames(m, 9600));
    EXPECT_NEAR(MeanPeriod(left), c.period, 0.05) << "pitch " << c.pitch << " rate " << c.clipRate;
    EXPECT_NEAR(Peak(left), 0.5f, 0.01);
  }
}

TEST(MixerTest, NonLoopingVoiceEndsAtItsClipsEnd) {
  Mixer m;
  auto id = m.Start(FlatClip(0.01f, 0.5f), 0, {});  // 480 frames
  auto out = Left(MixFrames(m, 1000));
  EXPECT_FLOAT_EQ(out[479], 0.5f);
  EXPECT_FLOAT_EQ(out[480], 0);
  EXPECT_FLOAT_EQ(out[999], 0);
  EXPECT_FALSE(m.IsActive(id));
  // The voice stops counting as active within the mix that reaches its end, before ReleaseFinished
  // is called.
  EXPECT_EQ(m.activeVoiceCount(), 0);
  m.ReleaseFinished();
  // At pitch 2 it takes half as long.
  m.Start(FlatClip(0.01f, 0.5f), 0, {.pitch = 2});
  // Pitch 2 reads two clip frames for each output frame, so 480 frames last 240 and index 239 is
  // the last one heard.
  out = Left(MixFrames(m, 300));
  EXPECT_FLOAT_EQ(out[239], 0.5f);
  EXPECT_FLOAT_EQ(out[240], 0);
}

TEST(MixerTest, VoiceEndingExactlyAtTheBufferEndIsOverAtOnce) {
  Mixer m;
  auto id = m.Start(FlatClip(0.01f), 0, {});
  // The buffer takes exactly the clip's 480 frames, so the end has to be noticed in this mix and
  // not in a following one.
  MixFrames(m, 480);
  EXPECT_FALSE(m.IsActive(id));
}

TEST(MixerTest, LoopingHasNoClickAtTheSeam) {
  // Twenty whole periods in the clip: the looped signal must be as smooth across the seam as inside the clip.
  struct Case {
    int rate;
    float hz;
    float pitch;
  } cases[] = {{48000, 480, 1}, {44100, 441, 1}, {44100, 441, 1.37f}, {22050, 441, 0.8f}};
  for (const Case& c : cases) {
    Mixer m;
    // Twenty periods come to a whole number of frames at each rate, for example 20 / 441 s * 44100
    // = 2000, so the end of the clip meets its start in phase.
    m.Start(SineClip(20.0f / c.hz, c.hz, 0.5f, c.rate), 0, {.volume = 1, .pitch = c.pitch, .loop = true});
    auto left = Left(MixFrames(m, 48000));  // many seams
    // A sine of amplitude 0.5 changes by at most 0.5 * 2 * pi * f / 48000 per frame, about 0.031
    // at 480 Hz. A bad seam would exceed this; the 2% margin below leaves room for interpolation
    // and rounding.
    float smooth = 0.5f * 2 * kPi * c.hz * c.pitch / 48000;  // the steepest step of the sine itself
    EXPECT_LE(LargestStep(left), smooth * 1.02f) << c.rate << " Hz clip at pitch " << c.pitch;
    EXPECT_NEAR(Peak(left), 0.5f, 0.01);
  }
}

TEST(MixerTest, StopFadesOutQuicklyWithoutAClick) {
  Mixer m;
  auto id = m.Start(FlatClip(1.0f, 0.5f), 0, {.loop = true});
  MixFrames(m, 100);
  m.Stop(id);
  auto out = Left(MixFrames(m, 1000));
  // A straight fade from 0.5 to 0 over kSlopeFrames has equal steps of 0.5 / kSlopeFrames; the
  // extra 1% is for rounding.
  EXPECT_LT(LargestStep(out), 0.5f / Mixer::kSlopeFrames * 1.01f);
  EXPECT_GT(out[0], 0.49f);
  EXPECT_FLOAT_EQ(out[Mixer::kSlopeFrames + 1], 0);
  // The voice loops, so only the Stop can have ended it.
  EXPECT_FALSE(m.IsActive(id));
}

TEST(MixerTest, VolumeChangesSlideInsteadOfJumping) {
  Mixer m;
  auto id = m.Start(FlatClip(1.0f, 0.5f), 0, {.volume = 1});
  MixFrames(m, 10);
  m.Update(id, {.volume = 0.2f});
  auto out = Left(MixFrames(m, 500));
  EXPECT_GT(out[0], 0.49f);
  EXPECT_LT(LargestStep(out), 0.5f / Mixer::kSlopeFrames * 1.01f);
  // The slide has settled by now at clip level times new volume, 0.5 * 0.2 = 0.1.
  EXPECT_NEAR(out[499], 0.1f, 1e-5);
  EXPECT_TRUE(m.IsActive(id));
}

TEST(MixerTest, PausedVoiceIsSilentAndKeepsItsPlace) {
  Mixer m;
  auto id = m.Start(RampClip(1.0f), 0, {});
  MixFrames(m, 4800);
  m.Update(id, {.paused = true});
  auto silent = MixFrames(m, 4800);
  // The whole buffer is checked, so a pause takes hold from the first frame and has no fade tail.
  EXPECT_FLOAT_EQ(Peak(silent), 0);
  EXPECT_NEAR(m.PositionOf(id), 0.1, 1e-6);
  // Update takes a full set of settings: the default ones here clear the pause.
  m.Update(id, {});
  auto out = Left(MixFrames(m, 10));
  // The ramp reads 0.05 at 0.1 s. It climbs about 0.00001 per frame, so the tolerance allows a
  // shift of fewer than ten frames.
  EXPECT_NEAR(out[0], 0.5f * 0.1f, 1e-4);
}

TEST(MixerTest, StartAndSeekPlaceTheVoiceInTheClip) {
  Mixer m;
  auto id = m.Start(RampClip(1.0f), 0.25, {});
  EXPECT_NEAR(Left(MixFrames(m, 1))[0], 0.125f, 1e-4);
  m.Seek(id, 0.75);
  EXPECT_NEAR(Left(MixFrames(m, 1))[0], 0.375f, 1e-4);
  // The one frame mixed since the seek has moved the position on by 1 / 48000 s.
  EXPECT_NEAR(m.PositionOf(id), 0.75 + 1.0 / 48000, 1e-9);
  // Past the end: the voice is over at the next mix.
  m.Seek(id, 5);
  MixFrames(m, 1);
  EXPECT_FALSE(m.IsActive(id));
  EXPECT_EQ(m.PositionOf(id), -1);
}

TEST(MixerTest, StereoClipsKeepTheirSides) {
  // The sides differ in size and sign, so swapping or blending them would change both expected
  // values.
  std::vector<float> samples;
  for (int i = 0; i < 480; ++i) {
    samples.push_back(0.25f);
    samples.push_back(-0.5f);
  }
  Mixer m;
  m.Start(std::make_shared<AudioClip>("stereo", samples, 48000, 2), 0, {});
  auto out = MixFrames(m, 10);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(MixerTest, VoicesAddUpAndTheSumIsSoftClipped) {
  Mixer m;
  m.Start(FlatClip(1.0f, 0.3f), 0, {});
  m.Start(FlatClip(1.0f, 0.3f), 0, {});
  EXPECT_NEAR(Left(MixFrames(m, 1))[0], 0.6f, 1e-6);
  m.Start(FlatClip(1.0f, 0.8f), 0, {});
  float loud = Left(MixFrames(m, 1))[0];  // 1.4 before the clipper
  EXPECT_LT(loud, 1.0f);
  EXPECT_GT(loud, 0.95f);
}

TEST(MixerTest, SoftClipIsTransparentBelowTheKneeAndSmoothAbove) {
  for (float x : {0.0f, 0.1f, -0.5f, 0.79f, Mixer::kClipKnee}) EXPECT_FLOAT_EQ(Mixer::SoftClip(x), x);
  // Starting from the value at the knee makes the first step below span the knee itself, where a
  // jump between the two parts of the curve would show.
  float previous = Mixer::SoftClip(Mixer::kClipKnee);
  for (float x = Mixer::kClipKnee + 0.01f; x < 2; x += 0.01f) {
    float y = Mixer::SoftClip(x);
    ASSERT_GT(y, previous) << x;
    ASSERT_LT(y, 1.0f) << x;
    ASSERT_LE(y - previous, 0.01f + 1e-6f) << "the slope never exceeds 1";
    ASSERT_FLOAT_EQ(Mixer::SoftClip(-x), -y);
    previous = y;
  }
  EXPECT_GT(Mixer::SoftClip(100), 0.999f);
}

TEST(MixerTest, MasterVolumeScalesTheMixWithASlope) {
  Mixer m;
  m.Start(FlatClip(1.0f, 0.5f), 0, {});
  MixFrames(m, 10);
  m.SetMasterVolume(0);
  auto out = Left(MixFrames(m, 400));
  EXPECT_GT(out[0], 0.49f);
  EXPECT_FLOAT_EQ(out[399], 0);
  // The voice has to survive a silent master, so that it can be heard again when the volume is
  // raised.
  EXPECT_EQ(m.activeVoiceCount(), 1);  // muted, not stopped
}

TEST(MixerTest, NoClipOrAnEmptyClipStartsNothing) {
  Mixer m;
  // Id 0 stands for no voice started.
  EXPECT_EQ(m.Start(nullptr, 0, {}), 0u);
  EXPECT_EQ(m.Start(std::make_shared<AudioClip>("empty", std::vector<float>{}), 0, {}), 0u);
  EXPECT_EQ(m.activeVoiceCount(), 0);
  auto out = MixFrames(m, 16);
  EXPECT_FLOAT_EQ(Peak(out), 0);
  // Commands for an id that was never given out, a null buffer and a zero frame count must all
  // simply return.
  m.Update(42, {});
  m.Stop(42);
  m.Mix(nullptr, 10);
  m.Mix(out.data(), 0);
}

TEST(MixerTest, GameThreadCommandsWhileTheAudioThreadMixes) {
  Mixer m;
  auto clip = SineClip(0.05f, 480, 0.2f);
  std::atomic<bool> running{true};
  std::atomic<int> buffers{0};
  // A plain float is enough because the audio thread alone writes it and the test reads it only
  // after the join.
  float worst = 0;
  std::thread audio([&] {
    std::vector<float> out(512 * 2);
    while (running) {
      m.Mix(out.data(), 512);
      worst = std::max(worst, Peak(out));
      ++buffers;
    }
  });
  std::vector<Mixer::VoiceId> ids;
  // Voices last about five buffers unless they loop, so the later commands hit a mixture of
  // playing, finished and already released ids.
  for (int i = 0; i < 600; ++i) {
    ids.push_back(m.Start(clip, 0, {.volume = 0.5f, .loop = i % 3 == 0}));
    if (i % 2) m.Update(ids[ids.size() / 2], {.volume = 0.1f, .pitch = 1.5f});
    if (i % 5 == 0) m.Stop(ids[i / 2]);
    if (i % 7 == 0) m.ReleaseFinished();
  }
  m.StopAll();
  // Let the audio thread run a few buffers after the last command so the stops take effect.
  int seen = buffers;
  while (buffers < seen + 4) std::this_thread::yield();
  // The loop checks the flag between buffers, so the mix in progress still completes before the
  // join returns.
  running = false;
  audio.join();
  m.ReleaseFinished();
  EXPECT_EQ(m.activeVoiceCount(), 0);
  // Many overlapping voices may add up to more than 1; the soft clipper has to hold the peak.
  EXPECT_LE(worst, 1.0f);
}

// Values that are not numbers must neither reach the device nor send the read position out of the clip.
TEST(MixerTest, NonFiniteSettingsGiveSilenceOrAStillVoiceInsteadOfGarbage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    double start;
    VoiceParams params;
  } cases[] = {
      {"NaN pitch", 0, {.pitch = nan, .loop = true}},
      {"infinite pitch", 0, {.pitch = inf, .loop = true}},
      {"NaN volume", 0, {.volume = nan}},
      {"infinite volume", 0, {.volume = inf}},
      {"NaN start", std::nan(""), {}},
  };
  for (const Case& c : cases) {
    Mixer m;
    auto id = m.Start(FlatClip(0.1f), c.start, c.params);
    ASSERT_NE(id, 0u) << c.what;
    auto out = MixFrames(m, 480);
    for (float v : out) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1) << c.what;
    double at = m.PositionOf(id);
    if (at >= 0) {
      EXPECT_TRUE(at <= 0.1) << c.what << ": " << at;
    }
    // The bad seek comes on top of the row's own bad setting, so both are in force together.
    m.Seek(id, std::nan(""));
    out = MixFrames(m, 480);
    for (float v : out) ASSERT_TRUE(std::isfinite(v)) << c.what << " after a NaN seek";
  }
}

// Start makes a clip that waits for its samples on the caller's thread, so Mix (the audio thread)
// only ever reads made samples; the voice sounds as the clip made at once would.
TEST(MixerTest, StartMakesAClipMadeWhenFirstUsedBeforeMixingIt) {
  // The recipe holds a reference to this counter. A plain int will do, since Start runs the recipe
  // on this thread.
  int runs = 0;
  const AudioClipPtr waiting = WaitingFlatClip(0.1f, 0.5f, runs);
  Mixer lazy, eager;
  ASSERT_NE(lazy.Start(waiting, 0.02, {.volume = 0.5f}), 0u);
  EXPECT_TRUE(waiting->made());
  EXPECT_EQ(runs, 1);
  ASSERT_NE(eager.Start(FlatClip(0.1f, 0.5f), 0.02, {.volume = 0.5f}), 0u);
  // The voices start at frame 960 of 4800, so 6000 frames run past the end and the comparison
  // covers the ending too.
  EXPECT_EQ(MixFrames(lazy, 6000), MixFrames(eager, 6000));
  EXPECT_EQ(runs, 1);

  int emptyRuns = 0;
  // Whether a waiting clip is empty is known only once it is made, so the recipe runs even though
  // no voice starts.
  EXPECT_EQ(lazy.Start(WaitingFlatClip(0, 0.5f, emptyRuns), 0, {}), 0u);  // made, found empty
  EXPECT_EQ(emptyRuns, 1);
}
