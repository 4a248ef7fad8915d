#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/characters/Voices.h"
#include "content/kit/SoundProbes.h"

namespace {
float Db(float level) { return 20 * std::log10(std::max(level, 1e-9f)); }

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}
}  // namespace

TEST(Voices, TheTenSetsOfTheBathCharacter) {
  const std::set<std::string> wanted = {"laughs", "sad",      "scare",    "yeahs", "surprise",
                                        "ohs",    "disgust",  "rainbows", "waws",  "glups"};
  const auto& names = Voices::SetNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), wanted);
  for (const std::string& name : wanted) {
    const auto& clips = Voices::Set(name);
    EXPECT_GE(clips.size(), 3u) << name;
    // Made once and shared.
    EXPECT_EQ(&Voices::Set(name), &clips) << name;
  }
  EXPECT_TRUE(Voices::Set("shouts").empty());
}

TEST(Voices, EveryClipIsWithinTheLevelsAndStartsAndEndsInSilence) {
  std::set<std::string> clipNames;
  for (const std::string& name : Voices::SetNames()) {
    for (const AudioClipPtr& clip : Voices::Set(name)) {
      ASSERT_NE(clip, nullptr) << name;
      const auto& s = clip->samples();
      const std::string what = name + " " + clip->name();
      // To listen: FLUMBITS_VOICE_DUMP=folder writes each clip as raw 32-bit floats at 48 kHz.
      if (const char* dump = std::getenv("FLUMBITS_VOICE_DUMP")) {
        if (FILE* f = std::fopen((std::string(dump) + "/" + clip->name() + ".f32").c_str(), "wb")) {
          std::fwrite(s.data(), sizeof(float), s.size(), f);
          std::fclose(f);
        }
      }
      EXPECT_TRUE(clipNames.insert(clip->name()).second) << what << " repeats a name";
      EXPECT_EQ(clip->sampleRate(), 48000) << what;
      EXPECT_GE(clip->length(), 0.2f) << what;
      EXPECT_LE(clip->length(), 1.5f) << what;
      // Peak at most -1 dBFS, yet clearly heard.
      EXPECT_LE(Db(Peak(s)), -1.0f) << what;
      EXPECT_GE(Db(Peak(s)), -10.0f) << what;
      // Loudness near the effects' RMS, measured over the voiced part (the loud tenth and above).
      const float rms = SoundProbes::Rms(s, 0, clip->length());
      EXPECT_GE(Db(rms), -24.0f) << what;
      EXPECT_LE(Db(rms), -12.0f) << what;
      // No DC, no click at the ends or inside.
      double sum = 0;
      for (float x : s) sum += x;
      EXPECT_LT(std::fabs(sum / s.size()), 0.01) << what;
      EXPECT_LT(std::fabs(s.front()), 1e-3f) << what;
      EXPECT_LT(std::fabs(s.back()), 1e-3f) << what;
      EXPECT_LT(SoundProbes::LargestStep(s), 0.5f) << what;
    }
  }
}

TEST(Voices, SpeakInAChildsHighRegister) {
  for (const char* name : {"laughs", "yeahs", "waws", "rainbows"}) {
    const AudioClipPtr& clip = Voices::Set(name).front();
    const auto& s = clip->samples();
    // Find the loudest fifth of a second and measure its pitch there.
    float bestAt = 0, best = 0;
    for (float t = 0; t + 0.1f < clip->length(); t += 0.02f) {
      const float r = SoundProbes::Rms(s, t, t + 0.1f);
      if (r > best) best = r, bestAt = t;
    }
    const float hz = SoundProbes::RepeatHz(s, bestAt, bestAt + 0.1f, 150, 1200);
    EXPECT_GE(hz, 300.0f) << name;
    EXPECT_LE(hz, 950.0f) << name;
  }
}

TEST(Voices, LaughsBounceInSeveralBeats) {
  // A laugh is syllables with quiet gaps between them, not one long tone.
  const AudioClipPtr& laugh = Voices::Set("laughs").front();
  const auto& s = laugh->samples();
  int beats = 0;
  bool loud = false;
  float peak = 0;
  for (float t = 0; t + 0.02f < laugh->length(); t += 0.01f) peak = std::max(peak, SoundProbes::Rms(s, t, t + 0.02f));
  for (float t = 0; t + 0.02f < laugh->length(); t += 0.01f) {
    const float r = SoundProbes::Rms(s, t, t + 0.02f);
    if (!loud && r > peak * 0.5f) ++beats, loud = true;
    if (loud && r < peak * 0.2f) loud = false;
  }
  EXPECT_GE(beats, 4);
}
