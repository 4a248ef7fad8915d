// Every clip of the sponges, the sponge shows and the showers, measured: loud enough to be heard,
// never clipping, effects at an effect's loudness and the music under them, no clicks at the ends of
// the one-shots, and the loops joining without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bath/Shower.h"
#include "bath/Sponge.h"
#include "bath/ShowerManager.h"
#include "content/bath/ShowerObjects.h"
#include "content/effects/SpongeShowSounds.h"
#include "platform/core/Engine.h"

namespace {

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

enum class Kind { Effect, EffectLoop, MusicLoop };
struct Clip {
  std::string field;
  AudioClipPtr clip;
  Kind kind;
};

TEST(SpongeSoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  ShowerManager* showers = ShowerObjects::Create();
  ASSERT_NE(showers, nullptr);
  ASSERT_EQ(showers->_showers.size(), 3u);
  std::vector<Clip> clips = {{"_sound (shower)", showers->_showers[0]->_sound, Kind::EffectLoop},{"_whistleSFX", SpongeShowSounds::Whistle(), Kind::Effect},
                             {"_calypsoMusic", SpongeShowSounds::Calypso(), Kind::MusicLoop},
                             {"_spongeSFX", SpongeShowSounds::ScrubLoop(), Kind::EffectLoop}};
  const auto& farts = SpongeShowSounds::Farts();
  ASSERT_EQ(farts.size(), 3u);
  for (size_t i = 0; i < farts.size(); ++i) clips.push_back({"_fartSFXs " + std::to_string(i), farts[i], Kind::Effect});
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
    std::printf("  %-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field.c_str(), e.clip->length(), Db(peak), rms);
    EXPECT_LE(Db(peak), -1.0);
    if (e.kind == Kind::MusicLoop) {
      EXPECT_GE(rms, -22.5);
      EXPECT_LE(rms, -17.5);
    } else if (e.kind == Kind::EffectLoop) {
      // What plays on and on while a finger drags (the spray, the scrub) sits under the music.
      EXPECT_GE(rms, -26.0);
      EXPECT_LE(rms, -20.0);
    } else {
      EXPECT_GE(rms, -20.0);
      EXPECT_LE(rms, -13.0);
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
