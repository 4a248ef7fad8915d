/*
 * Loads the washing scene, gathers its sound clips from the controller, the character, the face
 * and the product catalogue, and measures their samples. Each clip is held to limits on peak and
 * average level; after that, looping clips are checked at their seam and one-shots at their two
 * ends. The figures are also printed, so a failed limit can be compared with the other clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bath/BathItemsDataSO.h"
#include "bath/WashingSceneFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

// Turns an amplitude into decibels relative to full scale: 1 gives 0 and 0.5 about -6. The floor
// of 1e-9 stops silence from reaching the logarithm of 0 and gives -180 instead.
double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

class BathSoundsTest : public WashingSceneTest {};

TEST_F(BathSoundsTest, EveryClipOfTheBathIsHeardAndNoneClips) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  Character* ch = character();
  struct Entry {
    std::string field;
    AudioClipPtr clip;
    bool loops;
  };
  std::vector<Entry> clips = {{"backgroundSound", c->backgroundSound, true},
                              {"BubbleExplode", c->BubbleExplode, false},
                              {"BasketBouncing", c->BasketBouncing, false},
                              {"WaterSplash", c->WaterSplash, false},
                              {"_throwBallHit", ch->_throwBallHit, false}};
  for (size_t i = 0; i < c->DucksSound.size(); ++i) clips.push_back({"DucksSound " + std::to_string(i), c->DucksSound[i], false});
  GameObject* face = Named("Face");
  ASSERT_NE(face, nullptr);
  clips.push_back({"_impactSFX", face->GetComponent<FaceCollision>()->_impactSFX, false});
  // The ball's plop.
  for (const ItemData& entry : c->BathItemsData->BathItemsData)
    if (auto* plop = entry.Data->GetComponent<AudioSource>()) clips.push_back({"ball " + entry.Name, plop->clip, false});
  for (const Entry& e : clips) {
    ASSERT_TRUE(e.clip) << e.field;
    const auto& s = e.clip->samples();
    double peak = 0, sum = 0, largest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
      // Keeps the largest step between neighbouring samples, the measure of how sharply this clip
      // normally moves. The first sample has no neighbour before it and is skipped.
      if (i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    const double rms = Db(std::sqrt(sum / std::max<size_t>(1, s.size())));
    std::printf("  %-28s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field.c_str(), e.clip->length(), Db(peak), rms);
    // -1 dBFS is an amplitude of about 0.89, so some headroom is left below full scale.
    EXPECT_LE(Db(peak), -1.0) << e.field;
    EXPECT_GT(rms, -36.0) << e.field << " is nearly silent";
    if (e.loops) {
      // On looping, the last sample is followed by the first. That step passes if it is no larger
      // than one the clip already makes elsewhere.
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << e.field << " jumps at its loop point";
      EXPECT_LT(rms, -16.0) << e.field << " sits under the effects";
      EXPECT_GT(rms, -26.0) << e.field << " is too quiet to be heard under them";
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << e.field << " starts with a click";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << e.field << " ends with a click";
    }
  }
}

}  // namespace
