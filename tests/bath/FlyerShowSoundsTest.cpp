// Every clip of the plane, the rocket, the golden show, the rainbow and the disco, measured: never
// clipping, effects at an effect's loudness, the plane's engine hum and the tunes under them, no
// clicks at the ends of the one-shots, and the loops joining without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/effects/FlyerShowSounds.h"
#include "platform/core/Engine.h"

namespace {

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// An effect; a loop that hums under the music (the engine); a tune.
enum class Kind { Effect, UnderLoop, MusicLoop };
struct Clip {
  std::string field;
  AudioClipPtr clip;
  Kind kind;
};

TEST(FlyerShowSoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace FlyerShowSounds;
  std::vector<Clip> clips = {{"_engineSound", EngineLoop(), Kind::UnderLoop},      {"_fallingFX", Falling(), Kind::Effect},
                             {"_birdFX", BirdSquawk(), Kind::Effect},              {"_sfxcountdown", Countdown(), Kind::Effect},
                             {"_sfxrocketlaunch", Launch(), Kind::Effect},         {"_startPinballSound", PinballStart(), Kind::Effect},
                             {"_endPinballSound", PinballEnd(), Kind::Effect},     {"_music (rocket)", SpaceTune(), Kind::MusicLoop},
                             {"_sparkles", Twinkle(), Kind::Effect},               {"_music (disco)", DiscoTune(), Kind::MusicLoop}};
  auto add = [&](const char* field, const std::vector<AudioClipPtr>& list) {
    ASSERT_GE(list.size(), 3u) << field;
    for (size_t i = 0; i < list.size(); ++i) clips.push_back({std::string(field) + " " + std::to_string(i), list[i], Kind::Effect});
  };
  add("_engineFailureFX", EngineFailures());
  add("_pinballSounds", PinballHits());
  add("_coinSounds", Coins());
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
    std::printf("  %-22s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field.c_str(), e.clip->length(), Db(peak), rms);
    EXPECT_LE(Db(peak), -1.0);
    switch (e.kind) {
      case Kind::MusicLoop:
        EXPECT_GE(rms, -22.5);
        EXPECT_LE(rms, -17.5);
        break;
      case Kind::UnderLoop:
        EXPECT_GE(rms, -26.0);
        EXPECT_LE(rms, -20.0);  // no louder than the music
        break;
      case Kind::Effect:
        EXPECT_GE(rms, -20.0);
        EXPECT_LE(rms, -13.0);
        break;
    }
    if (e.kind == Kind::Effect) {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
    } else {
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << "jumps at its loop point";
    }
  }
}

}  // namespace
