// The big play overlay, the full-screen count-down and the bench's effect trigger.

#include "ShellFixture.h"
#include "content/shell/CountDownObject.h"
#include "content/shell/LevelPieces.h"
#include "content/shell/ShellArt.h"
#include "shell/AppDefaultButton.h"
#include "shell/BigPlayOverlay.h"
#include "content/scenes/ControllerBorrar.h"
#include "shell/FullScreenCountDown.h"
#include "toolkit/fades/ProgressEffects.h"

namespace {
// Steps of 1/64 s are exact in binary, so 64 of them add up to one second without rounding. The
// timed tests here use this to check the state after 63 frames, just before a wait ends, and again
// one frame later.
class WidgetsTest : public ShellTest {};

TEST_F(WidgetsTest, BigPlayOverlayBringsTheButtonInAfterASecond) {
  GameObject* overlay = GameObject::Create("Overlay");
  AppDefaultButton* button = LevelPieces::CreateButton("Play", ShellArt::PlayButton(), overlay->transform(), 1);
  // The scale has to be set before the overlay component is added: 1.5 is already noted as the
  // button's full scale when AddComponent returns, and the pop-in ends on that value.
  button->transform()->SetLocalScale({1.5f, 1.5f, 1});
  BigPlayOverlay proto;
  proto._playButton = button;
  auto* big = overlay->AddComponent<BigPlayOverlay>(proto);
  EXPECT_FLOAT_EQ(big->_playButtonInitialScale, 1.5f);
  EXPECT_FALSE(overlay->activeSelf());

  constexpr float dt = 1.0f / 64;
  big->Show();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->transform()->localScale, Vector3::zero());
  Frames(63, dt);
  EXPECT_EQ(button->transform()->localScale, Vector3::zero());  // still waiting out its second
  // 63 + 47 = 110 frames make 1.719 s, just past the one-second wait plus the 0.7 s pop-in (1.7
  // s).
  Frames(2 + 45, dt);  // the pop-in (0.7 s) has run
  EXPECT_NEAR(button->transform()->localScale.x, 1.5f, 1e-3);
  EXPECT_NEAR(button->transform()->localScale.z, 1.5f, 1e-3);
  Frames(2, dt);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(button->_idleAnimation.running());

  big->Hide();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(overlay->activeSelf());
  // Shown again, the button starts over: disabled and at scale 0.
  big->Show();
  // No frame runs between Hide and this second Show, so the reset must happen within those calls
  // and not in a later update.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->transform()->localScale, Vector3::zero());
}

TEST_F(WidgetsTest, CountDownShowsOneItemASecondAndEndsOnTheLast) {
  FullScreenCountDown* countDown = CountDownObject::Create();
  int ended = 0;
  countDown->_onEndCountDown.Add([&] { ended++; });
  countDown->_countDownItems.resize(3);  // three items: 3, 2, 1
  countDown->_timePerItem = 0.5f;        // the pop-in is shorter; the items still come one a second
  auto item = [&](int i) { return countDown->_countDownItems[i].get(); };
  auto shown = [&] {
    std::vector<int> on;
    // activeSelf is the item's own flag, whatever its parent's state, so this also works while the
    // count-down itself is hidden.
    for (int i = 0; i < 3; ++i) on.push_back(item(i)->activeSelf());
    return on;
  };
  constexpr float dt = 1.0f / 64;
  countDown->StartCountDown();
  EXPECT_TRUE(countDown->gameObject()->activeSelf());
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(item(0)->transform()->localScale, Vector3::zero());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sound count-tick"}));
  // An accepted second start would play another tick, so the count staying at 1 shows that the
  // running count was left alone.
  countDown->StartCountDown();  // ignored while counting
  EXPECT_EQ(CountHeard("sound count-tick"), 1);
  // 33 frames make 0.516 s, just past the 0.5 s pop-in set above.
  Frames(33, dt);
  EXPECT_NEAR(item(0)->transform()->localScale.x, 1, 1e-4);
  Frames(30, dt);  // 63/64 s
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
  Frames(1, dt);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
  Frames(64, dt);
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
  // The sound goes with the item shown: a tick for the first two, the other sound for the last.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sound count-tick", "sound count-tick", "sound count-go"}));
  // 64 + 64 + 63 = 191 frames, one short of 3 s: the last item gets its full second before the end
  // event fires.
  Frames(63, dt);
  EXPECT_EQ(ended, 0);
  Frames(1, dt);  // 3 s
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(countDown->gameObject()->activeSelf());
  EXPECT_FALSE(countDown->_counting);
  EXPECT_TRUE(item(2)->activeSelf());  // left on inside the hidden count-down

  countDown->StartCountDown();
  // The last item was still on from the first run, so a new start has to switch it off as well as
  // show the first.
  EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
}

// An empty list still takes one second and fires the end event once, so listeners are called
// whatever the number of items. No sound is heard.
TEST_F(WidgetsTest, CountDownWithoutItemsEndsAfterItsSecond) {
  FullScreenCountDown* countDown = CountDownObject::Create();
  countDown->_countDownItems.clear();
  int ended = 0;
  countDown->_onEndCountDown.Add([&] { ended++; });
  countDown->StartCountDown();
  Frames(63, 1.0f / 64);
  EXPECT_EQ(ended, 0);
  Frames(1, 1.0f / 64);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetsTest, BenchTriggerBurstsFlashesAndCounts) {
  ProgressEffects* effects = LevelPieces::CreateProgressEffects();
  ControllerBorrar proto;
  proto.countDown = CountDownObject::Create();
  GameObject::Create("Borrar")->AddComponent<ControllerBorrar>(proto);
  Frames(1);
  ASSERT_EQ(ProgressEffects::Instance.get(), effects);
  ASSERT_TRUE(effects->_particleSystem);

  PressAt({3, -2});
  Frames(1);
  ReleaseAt({3, -2});
  Frames(1);
  // The press and its release together give exactly one burst, placed at the pointer's position in
  // the world.
  EXPECT_EQ(effects->_particleSystem->particleCount(), ProgressEffects::kBurstParticles);
  EXPECT_NEAR(effects->_particleSystem->transform()->position().x, 3, 1e-3);
  EXPECT_NEAR(effects->_particleSystem->transform()->position().y, -2, 1e-3);
  EXPECT_EQ(CountHeard("sound win-burst"), 1);

  Input::FeedKeyDown(KeyCode::G);
  Frames(1);
  EXPECT_FALSE(effects->_wrongOverlay->gameObject()->activeSelf());  // on the release, not the press
  Input::FeedKeyUp(KeyCode::G);
  Frames(1);
  EXPECT_TRUE(effects->_wrongOverlay->gameObject()->activeSelf());
  EXPECT_EQ(CountHeard("sound wrong-move"), 1);

  Input::FeedKeyDown(KeyCode::C);
  Frames(1);
  Input::FeedKeyUp(KeyCode::C);
  Frames(1);
  // The pointer in proto leads to the same count-down that the component was given, so its state
  // can be read here.
  EXPECT_TRUE(proto.countDown->_counting);
  EXPECT_EQ(CountHeard("sound count-tick"), 1);
}
}  // namespace
