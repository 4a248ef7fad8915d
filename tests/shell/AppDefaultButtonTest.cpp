// The standard button: squash on press, spring back on release, the three action lists, the touch
// particles and the click sound.

#include "ShellFixture.h"
#include "content/shell/LevelPieces.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/AppDefaultButton.h"
#include "content/shell/ShellArt.h"

namespace {
class AppDefaultButtonTest : public ShellTest {
 protected:
  AppDefaultButton* button = nullptr;
  Transform* sprite = nullptr;
  std::vector<std::string> calls;

  void SetUp() override {
    ShellTest::SetUp();
    button = LevelPieces::CreateButton("Button", ShellArt::PlayButton(), nullptr, 1.0f);
    button->transform()->SetLocalPosition({2, 1, 0});
    sprite = button->GetComponentInChildren<SpriteRenderer>()->transform();
    sprite->SetLocalScale({2, 3, 1});
    button->OnClick.Add([this] { calls.push_back("click"); });
    button->OnHoldDown.Add([this] { calls.push_back("down"); });
    button->OnHoldUp.Add([this] { calls.push_back("up"); });
    Frames(1);
  }
  Vector3 Scale() const { return sprite->localScale; }
  ParticleSystem* Particles() const { return button->GetComponentInChildren<ParticleSystem>(); }
};

TEST_F(AppDefaultButtonTest, ClickSquashesPlaysAndSpringsBack) {
  EXPECT_EQ(button->_spriteRenderer->transform(), sprite);
  EXPECT_EQ(button->_touchParticles.get(), Particles());
  PressAt({2, 1});
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
  EXPECT_FLOAT_EQ(Scale().x, 2 * 0.6f);
  EXPECT_FLOAT_EQ(Scale().y, 3 * 0.5f);
  EXPECT_FLOAT_EQ(Scale().z, 1);
  EXPECT_TRUE(button->_isPressed);

  // The release is 0.3 to the right of the press and 0.2 above it: a pointer that drifts a little
  // within the button still clicks.
  ReleaseAt({2.3f, 1.2f});
  Frames(1);
  // The click runs in the frame of the release, before the spring-back.
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "click"}));
  EXPECT_EQ(CountHeard("sound button-click"), 1);
  EXPECT_TRUE(Particles()->isPlaying());
  EXPECT_FLOAT_EQ(Scale().y, 3 * 0.5f);
  Frames(1);  // one frame later: OnHoldUp and the spring-back starts
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "click", "up"}));
  EXPECT_FALSE(button->_isPressed);
  EXPECT_TRUE(button->_mouseUpAnimation.running());
  Frames(34);  // 0.68 s: still settling
  EXPECT_TRUE(button->_mouseUpAnimation.running());
  // With these four frames the spring-back has run 38 frames, or 0.76 s, so it must end between
  // 0.68 s and 0.76 s.
  Frames(4);
  EXPECT_NEAR(Scale().x, 2, 1e-4);
  EXPECT_NEAR(Scale().y, 3, 1e-4);
  EXPECT_TRUE(button->_mouseUpAnimation.done());
}

// A press that is dragged off the button and released elsewhere reports down and up but no click,
// and the sprite still has to return to its full scale.
TEST_F(AppDefaultButtonTest, ReleaseElsewhereSpringsBackWithoutClick) {
  PressAt({2, 1});
  Frames(1);
  MoveTo({-4, -3});
  Frames(1);
  ReleaseAt({-4, -3});
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(CountHeard("sound button-click"), 0);
  EXPECT_FALSE(Particles()->isPlaying());
  Frames(36);
  EXPECT_NEAR(Scale().y, 3, 1e-4);
}

// While disabled, a press changes nothing, yet the release still runs OnHoldUp, so a listener
// there must cope with an "up" that had no "down" before it.
TEST_F(AppDefaultButtonTest, DisabledButtonNeitherSquashesNorClicksButReportsTheRelease) {
  button->Enable(false);
  PressAt({2, 1});
  Frames(1);
  EXPECT_EQ(Scale(), Vector3(2, 3, 1));
  EXPECT_FALSE(button->_isPressed);
  ReleaseAt({2, 1});
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"up"}));
  EXPECT_EQ(Scale(), Vector3(2, 3, 1));
  EXPECT_TRUE(button->_mouseUpAnimation.done());
  EXPECT_EQ(CountHeard("sound button-click"), 0);

  // Enabled again, it clicks; without particles asked for and without a sound it still runs OnClick.
  button->Enable(true);
  button->_showParticles = false;
  button->_soundFX.reset();
  PressAt({2, 1});
  Frames(1);
  ReleaseAt({2, 1});
  Frames(2);
  // `calls` isn't cleared in between, so the leading "up" comes from the disabled half of the
  // test.
  EXPECT_EQ(calls, (std::vector<std::string>{"up", "down", "click", "up"}));
  EXPECT_FALSE(Particles()->isPlaying());
  EXPECT_TRUE(heard.empty());
}

TEST_F(AppDefaultButtonTest, BreathesUntilPressedAndNotAfter) {
  AppDefaultButton* breathing = LevelPieces::CreateButton("Breathing", ShellArt::PlayButton(), nullptr, 0.8f);
  breathing->transform()->SetLocalPosition({-3, 0, 0});
  breathing->_mustPlayIdleAnimation = true;
  Transform* picture = breathing->GetComponentInChildren<SpriteRenderer>()->transform();
  Frames(1);
  ASSERT_TRUE(breathing->_idleAnimation.running());
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    largest = std::max(largest, picture->localScale.x);
  }
  EXPECT_GT(largest, 1.05f);
  EXPECT_LE(largest, 1.1f + 1e-4f);
  PressAt({-3, 0});
  Frames(1);
  EXPECT_TRUE(breathing->_idleAnimation.done());
  ReleaseAt({-3, 0});
  Frames(60);
  EXPECT_NEAR(picture->localScale.x, 1, 1e-4);
  EXPECT_TRUE(breathing->_idleAnimation.done());
}

// A button disabled or hidden while it is pressed (by its own click, or while the finger is still
// down) ends its press: its picture springs back and OnHoldUp runs once, not again at the release.
TEST_F(AppDefaultButtonTest, AButtonDisabledOrHiddenWhilePressedEndsItsPress) {
  struct Case {
    const char* name;
    bool byItsClick;  // else while the finger is still down
    bool hide;        // else disable
  };
  const Case cases[] = {{"hidden by its click", true, true},   {"disabled by its click", true, false},
                        {"hidden while held", false, true},    {"disabled while held", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    AppDefaultButton* b = LevelPieces::CreateButton(c.name, ShellArt::PlayButton(), nullptr, 1.0f);
    b->transform()->SetLocalPosition({-3, -1, 0});
    Transform* picture = b->GetComponentInChildren<SpriteRenderer>()->transform();
    auto end = [b, hide = c.hide] {
      b->Enable(false);
      if (hide) b->gameObject()->SetActive(false);
    };
    b->OnHoldUp.Add([this] { calls.push_back("up"); });
    if (c.byItsClick) b->OnClick.Add(end);
    Frames(1);
    PressAt({-3, -1});
    Frames(1);
    ASSERT_TRUE(b->_isPressed);
    if (!c.byItsClick) {
      end();
      Frames(1);
    }
    ReleaseAt({-3, -1});
    Frames(2);
    EXPECT_FALSE(b->_isPressed);
    EXPECT_EQ(calls, (std::vector<std::string>{"up"}));
    Frames(40);  // the spring-back's 0.7 s
    b->gameObject()->SetActive(true);
    b->Enable(true);
    Frames(1);
    EXPECT_NEAR(picture->localScale.x, 1, 1e-4) << "not left squashed";
    EXPECT_NEAR(picture->localScale.y, 1, 1e-4);
    EXPECT_EQ(calls, (std::vector<std::string>{"up"}));
    // And it takes the next press as any button does.
    PressAt({-3, -1});
    Frames(1);
    EXPECT_NEAR(picture->localScale.y, 0.5f, 1e-4);
    b->OnClick.Clear();
    ReleaseAt({-3, -1});
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "up"}));
    Destroy(b->gameObject());
    Frames(1);
  }
}
}  // namespace
