// What the mixer counts while it mixes: the frames and seconds its soft clipper had to bend, and
// the 10 ms windows in which a looping voice fell silent (a hole at a seam or inside a tune).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioTestClips.h"
#include "platform/audio/Mixer.h"

namespace {
void MixSeconds(Mixer& m, double seconds) {
  int frames = static_cast<int>(std::lround(seconds * Mixer::kSampleRate));
  std::vector<float> out(4096 * 2);
  while (frames > 0) {
    const int n = std::min(frames, 4096);
    m.Mix(out.data(), n);
    frames -= n;
  }
}

// A looping clip of a steady level with `gapSeconds` of silence in its middle.
AudioClipPtr LoopWithGap(float seconds, float gapSeconds, std::string name) {
  const int frames = static_cast<int>(std::lround(seconds * Mixer::kSampleRate));
  const int gap = static_cast<int>(std::lround(gapSeconds * Mixer::kSampleRate));
  std::vector<float> s(frames, 0.3f);
  for (int i = (frames - gap) / 2; i < (frames + gap) / 2; ++i) s[i] = 0;
  return std::make_shared<AudioClip>(std::move(name), std::move(s), Mixer::kSampleRate, 1);
}
}  // namespace

TEST(MixStatsTest, TheClipperIsCountedOnlyWhereItBends) {
  Mixer m;
  // Just under the knee: never bent.
  m.Start(FlatClip(1.0f, Mixer::kClipKnee - 0.01f), 0, {});
  MixSeconds(m, 1.0);
  EXPECT_EQ(m.stats().clippedFrames, 0u);
  EXPECT_EQ(m.stats().clippedSeconds, 0u);
  EXPECT_EQ(m.stats().seconds, 1u);
  EXPECT_EQ(m.stats().frames, 48000u);
  // Two voices that add up past the knee for 0.25 s, from 1.5 s on: one second touched.
  MixSeconds(m, 0.5);
  m.Start(FlatClip(0.25f, 0.5f), 0, {});
  m.Start(FlatClip(0.25f, 0.5f), 0, {});
  MixSeconds(m, 1.0);
  const Mixer::Stats s = m.stats();
  EXPECT_EQ(s.clippedFrames, 12000u);
  EXPECT_EQ(s.clippedSeconds, 1u);
  EXPECT_EQ(s.seconds, 3u);  // 2.5 s mixed: three seconds begun
}

TEST(MixStatsTest, BendingAcrossASecondsBoundaryCountsBothSeconds) {
  Mixer m;
  MixSeconds(m, 0.9);
  m.Start(FlatClip(0.2f, 0.9f), 0, {});
  MixSeconds(m, 0.3);
  EXPECT_EQ(m.stats().clippedSeconds, 2u);
  // The master volume counts too: at half volume the same voice stays under the knee.
  Mixer quiet;
  quiet.SetMasterVolume(0.5f);
  MixSeconds(quiet, 0.1);  // the master gain settles
  quiet.Start(FlatClip(0.2f, 0.9f), 0, {});
  MixSeconds(quiet, 0.3);
  EXPECT_EQ(quiet.stats().clippedFrames, 0u);
}

TEST(MixStatsTest, ASilentStretchInsideALoopingVoiceIsCountedAndNamed) {
  Mixer m;
  VoiceParams loop;
  loop.loop = true;
  m.Start(LoopWithGap(1.0f, 0.05f, "holey"), 0, loop);   // 50 ms of silence in each pass
  m.Start(LoopWithGap(1.0f, 0.0f, "whole"), 0, loop);    // none
  m.Start(LoopWithGap(1.0f, 0.5f, "one-shot"), 0, {});   // not a loop: its silence is its own
  MixSeconds(m, 2.0);
  const Mixer::Stats s = m.stats();
  EXPECT_EQ(s.loopWindows, 2u * 200u);
  // Two passes; each gap holds four whole windows and touches up to two more.
  EXPECT_GE(s.quietLoopWindows, 2u * 4u);
  EXPECT_LE(s.quietLoopWindows, 2u * 6u);
  EXPECT_EQ(s.quietLoops, std::vector<std::string>{"holey"});
}

TEST(MixStatsTest, ASilentOrPausedLoopIsNotAHole) {
  Mixer m;
  VoiceParams muted;
  muted.loop = true;
  muted.volume = 0;
  m.Start(LoopWithGap(0.5f, 0.0f, "muted"), 0, muted);
  VoiceParams paused;
  paused.loop = true;
  paused.paused = true;
  m.Start(LoopWithGap(0.5f, 0.1f, "paused"), 0, paused);
  MixSeconds(m, 1.0);
  EXPECT_EQ(m.stats().loopWindows, 0u);
  EXPECT_EQ(m.stats().quietLoopWindows, 0u);
  // A quiet voice is still watched: its clip, not its volume, must run on.
  VoiceParams soft;
  soft.loop = true;
  soft.volume = 0.01f;
  m.Start(LoopWithGap(0.5f, 0.1f, "soft"), 0, soft);
  MixSeconds(m, 0.5);
  EXPECT_EQ(m.stats().loopWindows, 50u);
  EXPECT_GE(m.stats().quietLoopWindows, 8u);
  // A voice that ended is still named once it is released.
  m.StopAll();
  MixSeconds(m, 0.1);
  m.ReleaseFinished();
  EXPECT_EQ(m.activeVoiceCount(), 0);
  EXPECT_EQ(m.stats().quietLoops, std::vector<std::string>{"soft"});
}
