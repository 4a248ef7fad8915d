#include "content/kit/sound/MusicLoop.h"

#include <gtest/gtest.h>

#include "SoundProbes.h"

using namespace SoundProbes;

namespace {
const Mood kMoods[] = {Mood::Happy, Mood::Playful, Mood::Dreamy, Mood::Silly};
}

TEST(MusicLoop, IsExactlyItsBeatsLongAndItsEndJoinsItsStart) {
  for (Mood mood : kMoods) {
    SCOPED_TRACE(static_cast<int>(mood));
    LoopScore score = ComposeLoop({.mood = mood}, 11);
    Sound loop = RenderLoop(score);
    // The length comes from the beats alone; notes ringing on must not lengthen the loop, or it
    // would drift from the beat on each repeat.
    ASSERT_EQ(loop.size(), Sound::SamplesFor(score.beats * 60.0f / score.bpm));
    EXPECT_NEAR(loop.Peak(), 0.8f, 1e-4);
    AudioClip clip = loop.ToLoopClip("loop");
    const std::vector<float>& s = clip.samples();
    // Playing it twice in a row: the jump across the seam is no bigger than the music's own steps.
    float seam = std::fabs(s.front() - s.back());
    EXPECT_LT(seam, 0.05f);
    // Lays the last 480 samples before the first 480, so the seam sits in the middle and is
    // measured like any other step.
    std::vector<float> around(s.end() - 480, s.end());
    around.insert(around.end(), s.begin(), s.begin() + 480);
    EXPECT_LE(LargestStep(around), LargestStep(s) + 1e-6f);
    EXPECT_LT(std::fabs(s.back() - s[s.size() - 2]) + 0.02f, 0.05f + std::fabs(s[1] - s[0]) + 0.02f);
  }
}

TEST(MusicLoop, WhatRingsPastTheEndIsHeardAtTheStart) {
  LoopScore score;
  score.bpm = 120;
  score.beats = 4;
  score.lead = Instrument::Flute();
  score.lead.envelope.release = 0.6f;
  // At 120 bpm the loop lasts 2 s and this note sounds from beat 3.5, at 1.75 s, to the end. Its
  // 0.6 s release therefore lies wholly past the end.
  score.melody = {{72, 3.5f, 0.5f}};  // held to the very end, released after it
  Sound loop = RenderLoop(score);
  ASSERT_EQ(loop.size(), Sound::SamplesFor(2.0f));
  EXPECT_GT(Rms(loop.samples(), 0.0f, 0.1f), 0.05f);    // the release tail, folded onto the start
  EXPECT_LT(Rms(loop.samples(), 1.0f, 1.7f), 1e-4f);    // silence before the note
  EXPECT_GT(Rms(loop.samples(), 1.8f, 2.0f), 0.05f);
}

TEST(MusicLoop, ComposingIsRepeatableAndTheSeedMakesAnotherTune) {
  LoopStyle style{.mood = Mood::Happy, .rootPitch = 62, .bars = 4};
  LoopScore a = ComposeLoop(style, 3), b = ComposeLoop(style, 3), c = ComposeLoop(style, 4);
  EXPECT_EQ(RenderLoop(a).samples(), RenderLoop(b).samples());
  EXPECT_NE(RenderLoop(a).samples(), RenderLoop(c).samples());
  // Four bars of four beats.
  EXPECT_EQ(a.beats, 16);
  EXPECT_FLOAT_EQ(a.bpm, 116);
  // A bpm given in the style replaces the mood's own tempo.
  EXPECT_FLOAT_EQ(ComposeLoop({.mood = Mood::Happy, .bpm = 90}, 3).bpm, 90);
}

TEST(MusicLoop, ComposedTunesStayInKeyAndEndAtHome) {
  const int major[] = {0, 2, 4, 5, 7, 9, 11};
  for (Mood mood : kMoods) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      LoopStyle style{.mood = mood, .rootPitch = 60, .bars = 4};
      LoopScore score = ComposeLoop(style, seed);
      ASSERT_FALSE(score.melody.empty());
      ASSERT_FALSE(score.bass.empty());
      ASSERT_FALSE(score.drums.empty());
      for (const Note& n : score.melody) {
        // Semitones above the root within an octave. The lower bound checked below, 76, keeps the
        // difference positive, so % gives 0 to 11.
        int step = (static_cast<int>(n.pitch) - 60) % 12;
        EXPECT_NE(std::find(std::begin(major), std::end(major), step), std::end(major)) << n.pitch;
        EXPECT_GE(n.pitch, 60 + 12 + 4);
        EXPECT_LE(n.pitch, 60 + 12 + 21);
        EXPECT_GE(n.start, 0);
        EXPECT_LE(n.start + n.length, score.beats + 1e-4f);
      }
      // Works without subtracting the root because 60 is itself a multiple of 12.
      EXPECT_EQ(static_cast<int>(score.melody.back().pitch) % 12, 0);  // the tonic
      for (const DrumHit& hit : score.drums) EXPECT_LT(hit.beat, score.beats);
    }
  }
}

TEST(MusicLoop, NeverFallsSilentNotEvenWhereItStartsAgain) {
  // Every 10 ms of the loop, the stretch across its seam included, is above -60 dBFS: a pad holds
  // the harmony under the notes, so rests and the last beat's decay leave no hole.
  for (Mood mood : kMoods) {
    for (uint64_t seed : {11u, 1307u, 4417u}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mood)) + "/" + std::to_string(seed));
      const Sound loop = RenderLoop(ComposeLoop({.mood = mood}, seed));
      const std::vector<float>& s = loop.samples();
      float quietest = 1;
      for (size_t start = 0; start < s.size(); start += 240) {
        double sum = 0;
        for (size_t i = 0; i < 480; ++i) sum += static_cast<double>(s[(start + i) % s.size()]) * s[(start + i) % s.size()];
        quietest = std::min(quietest, static_cast<float>(std::sqrt(sum / 480)));
      }
      EXPECT_GT(quietest, 0.001f);
    }
  }
}
