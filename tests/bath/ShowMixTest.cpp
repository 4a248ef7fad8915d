// A bath salt's show held as long as a child may hold it, heard through the real mixer: the real
// "Washing" scene played with a finger, every frame's sound mixed as the game's clock runs, and the
// mixer's soft clipper never needed. The touches come where the show is loudest: a bird squawking
// over the plane's engine back at full hum after a power loss, a second touch soon after the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bath/BathFingerFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace {

struct Touch {
  float at;          // seconds after the show started
  const char* what;  // the object touched
};

struct HeldShow {
  const char* name;
  const char* colour;
  float seconds;  // how long the show is held before the next pick
  std::vector<Touch> touches;
};

class ShowMixTest : public BathFingerTest, public ::testing::WithParamInterface<HeldShow> {
 protected:
  std::shared_ptr<Mixer> mixer;
  std::vector<float> buffer;
  double owed = 0;
  float peak = 0;  // of the mixed signal (the clipper leaves anything up to its knee unchanged)

  // Steps the game `seconds` on, mixing as much sound after each frame as the frame lasted.
  void Play(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Step(kDt);
      owed += static_cast<double>(kDt) * Mixer::kSampleRate;
      const int n = static_cast<int>(owed);
      owed -= n;
      buffer.resize(static_cast<size_t>(n) * Mixer::kChannels);
      mixer->Mix(buffer.data(), n);
      for (float v : buffer) peak = std::max(peak, std::fabs(v));
      mixer->ReleaseFinished();
    }
  }
};

TEST_P(ShowMixTest, TheHeldShowNeverMeetsTheClipper) {
  const HeldShow& held = GetParam();
  ASSERT_NE(LoadBath(), nullptr);
  ASSERT_TRUE(TapListedItem("BathSalts", std::string("BathSalt_") + held.colour));
  ASSERT_GT(FramesUntil([this] { return bath()->SummonedItemAnimation != nullptr; }, 300), 0);
  // Heard from the show's first frame on: what sounds now joins the mix where it has got to.
  mixer = engine.GetSystem<AudioSystem>().OpenOutput();
  ASSERT_TRUE(mixer);
  float now = 0;
  for (const Touch& touch : held.touches) {
    SCOPED_TRACE(touch.what);
    Play(touch.at - now);
    now = touch.at;
    GameObject* target = Named(touch.what);
    ASSERT_NE(target, nullptr);
    const Vector2 at = Screen(At(target));
    Input::FeedPointerDown(at);
    Play(kDt);
    Input::FeedPointerUp(at);
    Play(kDt);
    now += 2 * kDt;
  }
  Play(held.seconds - now);
  const Mixer::Stats stats = mixer->stats();
  std::printf("  %s held %.0f s: peak %.3f (%.1f dBFS)\n", held.colour, held.seconds, peak, 20 * std::log10(peak));
  EXPECT_EQ(stats.seconds, static_cast<uint64_t>(std::ceil(held.seconds)));
  EXPECT_EQ(stats.clippedFrames, 0u) << "the clipper bent " << stats.clippedFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    BathSalts, ShowMixTest,
    ::testing::Values(HeldShow{"PlaneBirdOverTheTune", "Blue", 13, {{1.5f, "PlaneTouch"}, {5.0f, "GreenBirdAnchor"}, {8.5f, "PlaneTouch"},
                                                                    {11.0f, "PinkBirdAnchor"}}},
                      HeldShow{"PlaneBirdLater", "Blue", 13, {{1.5f, "PlaneTouch"}, {7.25f, "GreenBirdAnchor"}, {9.5f, "PinkBirdAnchor"}}},
                      HeldShow{"Rocket", "Red", 13, {{2, "CharacterTouch"}, {6, "CharacterTouch"}, {10, "CharacterTouch"}}},
                      HeldShow{"Gold", "Glitter", 13, {{2, "CharacterTouch"}, {6, "CharacterTouch"}, {10, "CharacterTouch"}}},
                      HeldShow{"Rainbow", "Rainbow", 13, {{2, "CharacterTouch"}, {6, "CharacterTouch"}, {10, "CharacterTouch"}}},
                      HeldShow{"Disco", "Violet", 13, {{2, "CharacterTouch"}, {6, "CharacterTouch"}, {10, "CharacterTouch"}}}),
    [](const ::testing::TestParamInfo<HeldShow>& info) { return std::string(info.param.name); });

}  // namespace
