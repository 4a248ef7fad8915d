/*
 * Steps a Fade frame by frame and checks the colour and the on or off state of the two images it
 * drives. FadeTo runs in three stages, a rise from the start to the end colour, a hold, and a fall
 * back, with a callback after each. An image whose start colour is transparent is switched off at
 * the end. Flashes may overlap, and then they write to the same image. The expected numbers follow
 * from frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Time.h"
#include "toolkit/fades/Fade.h"

namespace {
class FadeTest : public ToolkitTest {
 protected:
  Fade* fade = nullptr;
  Image* standard = nullptr;
  Image* additive = nullptr;
  void SetUp() override {
    ToolkitTest::SetUp();
    standard = GameObject::Create("Standard")->AddComponent<Image>();
    additive = GameObject::Create("Additive")->AddComponent<Image>();
    fade = MakeFade();
  }
  // All fades made here share the same two images, which is how a second Fade can be seen acting
  // on them.
  Fade* MakeFade() {
    auto* go = GameObject::Create("Fade");
    go->SetActive(false);
    auto* f = go->AddComponent<Fade>();
    f->imageStandard = standard;
    f->imageAdditive = additive;
    go->SetActive(true);
    return f;
  }
};

TEST_F(FadeTest, OneLiveFadeAndItsImagesStartOff) {
  EXPECT_EQ(Fade::_instance.get(), fade);
  EXPECT_FALSE(standard->enabled());
  EXPECT_FALSE(additive->enabled());
  // Switched on by hand, so that finding it off below proves the second Fade did it.
  standard->SetEnabled(true);
  Fade* second = MakeFade();
  EXPECT_TRUE(second->gameObject()->IsBeingDestroyed());
  EXPECT_FALSE(standard->enabled());  // switched off by the copy as well
  Frames(1);
  EXPECT_EQ(Fade::_instance.get(), fade);
}

TEST_F(FadeTest, QuickFlashRisesHoldsOneFrameAndFallsBackThenSwitchesOff) {
  const Color start{1, 0, 0, 0}, end{1, 0, 0, 1};
  std::vector<std::string> events;
  fade->FadeTo(start, end, Fade::Option::Standard, 0.05f, 0, [&] { events.push_back("raise"); },
               [&] { events.push_back("duration"); }, [&] { events.push_back("end"); });
  EXPECT_TRUE(standard->enabled());
  // The start colour shows as soon as FadeTo returns, before any frame has run.
  EXPECT_EQ(standard->color, start);
  std::vector<float> alphas;
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    alphas.push_back(standard->color.a);
  }
  // One frame is 0.02 / 0.05 = 0.4 of the way: 0.4, 0.8, then 1.2 cut to 1. The zero hold still
  // takes a frame at 1, and the fall goes 0.6, 0.2, 0.
  const std::vector<float> expected{0.4f, 0.8f, 1.0f, 1.0f, 0.6f, 0.2f, 0.0f, 0.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-4f) << "frame " << i + 1;
  EXPECT_EQ(events, (std::vector<std::string>{"raise", "duration", "end"}));
  EXPECT_FALSE(standard->enabled());
  EXPECT_FALSE(additive->enabled());
}

TEST_F(FadeTest, AnOpaqueStartStaysOnShowingIt) {
  const Color start{0, 0, 1, 1}, end{1, 1, 1, 1};
  fade->FadeTo(start, end, Fade::Option::Standard, 0.1f, 0.1f);
  // 0.6 s, twice the 0.3 s that rise, hold and fall take together.
  Frames(30);
  EXPECT_TRUE(standard->enabled());
  EXPECT_EQ(standard->color, start);
}

TEST_F(FadeTest, AdditiveAndBothUseTheAdditiveImageOnly) {
  for (Fade::Option option : {Fade::Option::Additive, Fade::Option::Both}) {
    fade->FadeTo(Color(1, 1, 1, 0), Color(1, 1, 1, 1), option, 0.1f, 0.1f);
    Frames(3);
    EXPECT_TRUE(additive->enabled());
    EXPECT_FALSE(standard->enabled());
    Frames(30);
    EXPECT_FALSE(additive->enabled());
  }
}

TEST_F(FadeTest, TheHoldIsRealTimeWhateverTheTimeScale) {
  // At half speed, a hold counted in game time would last 2 s of real time and miss the 0.021
  // margin, which is about one frame.
  Time::SetTimeScale(0.5f);
  float heldAt = -1;
  fade->FadeTo(Color(0, 0, 0, 0), Color(0, 0, 0, 1), Fade::Option::Standard, 0.02f, 1.0f,
               [&] { heldAt = Time::unscaledTime(); }, [&] { EXPECT_NEAR(Time::unscaledTime() - heldAt, 1.0f, 0.021f); });
  Frames(80);
  // heldAt begins at -1, so this shows that the callback after the rise really ran.
  EXPECT_GT(heldAt, 0);
  EXPECT_FALSE(standard->enabled());
}

TEST_F(FadeTest, TwoFlashesRunSideBySideAndTheLaterOneDecidesTheColour) {
  fade->FadeTo(Color(1, 0, 0, 0), Color(1, 0, 0, 1), Fade::Option::Standard, 0.05f, 0);
  Frames(1);
  fade->FadeTo(Color(0, 1, 0, 0), Color(0, 1, 0, 1), Fade::Option::Standard, 0.05f, 0);
  Frames(1);
  EXPECT_EQ(standard->color.g, 1);  // the second flash stepped last
  EXPECT_EQ(standard->color.r, 0);
  EXPECT_NEAR(standard->color.a, 0.4f, 1e-4f);
  Frames(5);  // the first flash ends and switches the image off while the second still falls
  // A flash reaches 0 on its seventh frame: the first on frame 7, the second, begun one frame
  // later, on frame 8. This goes on to frame 12.
  Frames(5);
  EXPECT_FALSE(standard->enabled());
}
}  // namespace
