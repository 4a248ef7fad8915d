/*
 * Drives the sliding character and the touch relay through frames of 0.02 s and checks where
 * things are, which animation plays and which sounds were asked for. FakeApp records the sounds in
 * app.calls, while a SkeletonWatch records the animations as they start. MakeCharacter builds a
 * configured character, and the tests then start reactions directly or feed pointer input through
 * the camera. Expected times are frame counts times 0.02 s, with the frame numbers chosen to fall
 * just before or after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeApp.h"
#include "SkeletonWatch.h"
#include "ToolkitFixture.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/motion/InGameCharacter.h"
#include "toolkit/motion/TouchInteraction.h"

namespace {
using Calls = std::vector<std::string>;

class CharacterTest : public ToolkitTest {
 protected:
  FakeApp app;
  Camera* camera = nullptr;
  // Must stay declared above the two skeleton assets, whose initialisers read it.
  const std::vector<std::pair<const char*, float>> animations{{"idle", 1.0f}, {"ok", 0.6f}, {"wrong", 0.6f}};
  SkeletonDataAssetPtr unicorn = MakeSkeletonAsset("unicorn", animations);
  SkeletonDataAssetPtr rabbit = MakeSkeletonAsset("rabbit", animations);
  // What the character made by MakeCharacter starts, frame by frame.
  SkeletonWatch* watch = nullptr;

  void SetUp() override {
    ToolkitTest::SetUp();
    app.Install();
    Random::InitState(7);
    // 1500 by 1000 gives the aspect of 1.5 that the expected corner positions are worked out from.
    Screen::SetSize(1500, 1000);
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
  }
  // The samples are silence; only the name matters, since it is what turns up in app.calls.
  static AudioClipPtr Clip(std::string name) { return std::make_shared<AudioClip>(name, std::vector<float>(480, 0.0f)); }

  // The object is inactive while its fields are set because activation is what builds _character
  // from them. The watch can only be attached after that, when there is a skeleton to follow.
  InGameCharacter* MakeCharacter() {
    auto* go = GameObject::Create("Character");
    go->SetActive(false);
    auto* c = go->AddComponent<InGameCharacter>();
    c->_possibleCharacters = {unicorn, rabbit};
    c->_winAudioClips = {Clip("win1"), Clip("win2")};
    c->_touchAudioClips = {Clip("touch")};
    go->SetActive(true);
    watch = SkeletonWatch::Create(c->_character.get());
    return c;
  }
  Vector3 At(InGameCharacter* c) { return c->_character->transform()->localPosition; }
  std::vector<std::string> Animations() const { return watch->animations(); }
};

TEST_F(CharacterTest, CreatedHiddenAtItsCornerWithOneOfItsSkeletons) {
  InGameCharacter* c = MakeCharacter();
  ASSERT_TRUE(c->_character);
  const SkeletonDataAssetPtr& shown = c->_character->skeletonDataAsset;
  EXPECT_TRUE(shown == unicorn || shown == rabbit);
  EXPECT_EQ(c->_character->name(), shown->name());
  EXPECT_EQ(c->_character->transform()->parent(), c->transform());
  EXPECT_NE(c->_character->GetComponent<InGameCharacterTouch>(), nullptr);
  EXPECT_NE(c->_character->GetComponent<BoxCollider2D>(), nullptr);
  // "idle" is current at once, looping, and still is once the animations have run a while.
  EXPECT_EQ(Animations(), (std::vector<std::string>{"idle"}));
  const TrackEntry* idle = c->_character->AnimationState().GetCurrent(0);
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->Loop);
  Frames(100);
  EXPECT_EQ(Animations(), (std::vector<std::string>{"idle"}));
  // The same entry after two loops of the 1 s animation shows that "idle" loops by itself and
  // isn't started again. Its TrackTime runs on past the length: 100 frames of 0.02 s give 2.0.
  EXPECT_EQ(c->_character->AnimationState().GetCurrent(0), idle);
  EXPECT_NEAR(idle->TrackTime, 2.0f, 1e-4f);  // played on every frame from the first
  // Bottom left of a camera of size 5 and aspect 1.5.
  EXPECT_NEAR(c->_showPosition.x, -11.9f, 1e-4f);
  EXPECT_NEAR(c->_showPosition.y, -6.3f, 1e-4f);
  EXPECT_NEAR(c->_hidePosition.x, -17.5f, 1e-4f);
  EXPECT_NEAR(c->_hidePosition.y, -18, 1e-4f);
  // The character starts out at the hidden position, before any reaction.
  EXPECT_EQ(At(c), c->_hidePosition);
  EXPECT_FLOAT_EQ(c->_character->transform()->localScale.x, 1);

  camera->orthographicSize = 3.75f;
  // Positions and scale follow the camera only when worked out again. The scale is the camera's
  // size over 5, so 3.75 gives 0.75. The show position becomes -3.75 * 1.5 - 4.4 = -10.025; the
  // 4.4 isn't scaled.
  c->Reset();
  EXPECT_FLOAT_EQ(c->_character->transform()->localScale.x, 0.75f);
  EXPECT_NEAR(c->_showPosition.x, -3.75f * 1.5f - 4.4f, 1e-4f);
}

TEST_F(CharacterTest, WinSlidesInReactsAndSlidesBack) {
  InGameCharacter* c = MakeCharacter();
  c->StartWinAnimation();
  // The sound is asked for within the call, before any frame runs, while the animation waits for
  // the slide.
  EXPECT_EQ(app.calls, (Calls{"PlaySound win1"}));
  Frames(11);  // 0.2 s of slide
  EXPECT_NEAR(At(c).x, c->_showPosition.x, 1e-3f);
  EXPECT_NEAR(At(c).y, c->_showPosition.y, 1e-3f);
  EXPECT_EQ(Animations(), (std::vector<std::string>{"idle", "ok"}));
  const float okAt = watch->started.back().time;
  // The tolerance is one frame of 0.02 s and a little slack, since a wait can end only on a frame.
  EXPECT_NEAR(okAt, 0.2f, 0.021f);  // set once the slide's wait is over
  // The reaction plays once with "idle" looping after it.
  AnimationState& state = c->_character->AnimationState();
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_FALSE(state.GetCurrent(0)->Loop);
  ASSERT_NE(state.GetCurrent(0)->Next(), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->Next()->Animation->Name, "idle");
  EXPECT_TRUE(state.GetCurrent(0)->Next()->Loop);
  // 56 frames in all, 1.12 s: "ok" began at about 0.2 s and ended at about 0.8 s, yet the
  // character stays until its second on show is over.
  Frames(45);  // most of the second on show
  EXPECT_NEAR(At(c).x, c->_showPosition.x, 1e-3f);
  // "ok" played to its end (0.6 s) and gave way to "idle".
  EXPECT_EQ(Animations(), (std::vector<std::string>{"idle", "ok", "idle"}));
  EXPECT_NEAR(watch->started.back().time, okAt + 0.6f, 0.021f);
  EXPECT_TRUE(state.GetCurrent(0)->Loop);
  // 73 frames, 1.46 s, cover the slide in, the second on show and the slide back: 0.2 + 1 + 0.2 =
  // 1.4 s.
  Frames(17);
  EXPECT_NEAR(At(c).x, c->_hidePosition.x, 1e-3f);
  EXPECT_FALSE(c->_animating);
  EXPECT_TRUE(NoErrors());
}

TEST_F(CharacterTest, AReactionDuringAnotherIsIgnoredAndClipsRotate) {
  InGameCharacter* c = MakeCharacter();
  c->StartTouchAnimation();
  EXPECT_EQ(app.calls, (Calls{"PlaySound touch"}));
  c->StartWinAnimation();  // ignored: the touch reaction runs
  c->StartLoseAnimation();
  EXPECT_EQ(app.calls, (Calls{"PlaySound touch"}));
  Frames(54);  // 1.08 s: the touch reaction lasts 1.1 s
  EXPECT_TRUE(c->_animating);
  c->StartWinAnimation();  // still ignored
  EXPECT_EQ(app.calls, (Calls{"PlaySound touch"}));
  Frames(2);  // 1.12 s
  EXPECT_FALSE(c->_animating);
  c->StartWinAnimation();
  // 80 frames, 1.6 s, outlast a whole reaction, so the next start is accepted.
  Frames(80);
  c->StartWinAnimation();
  Frames(80);
  c->StartWinAnimation();
  // The first accepted win plays win1, so the ignored calls before it didn't advance the rotation.
  // With two clips the third win wraps round to win1.
  EXPECT_EQ(app.calls, (Calls{"PlaySound touch", "PlaySound win1", "PlaySound win2", "PlaySound win1"}));
  Frames(80);
  c->StartLoseAnimation();  // no clips: the reaction still plays
  Frames(11);
  EXPECT_EQ(Animations().back(), "wrong");
}

TEST_F(CharacterTest, TouchesReachTheCharacterOnlyWhenTouchable) {
  InGameCharacter* c = MakeCharacter();
  // Brought to the middle of the view, because its hidden position lies outside what the camera
  // shows.
  c->_character->transform()->SetLocalPosition({0, 0, 0});
  Frames(1);
  auto touch = [&] {
    Input::FeedPointerDown(camera->WorldToScreenPoint({0, 0, 0}).xy());
    Frames(1);
    Input::FeedPointerUp(camera->WorldToScreenPoint({0, 0, 0}).xy());
    Frames(1);
  };
  // _touchable is off until set, so this first touch must leave no sound behind.
  touch();
  EXPECT_TRUE(app.calls.empty());
  c->_touchable = true;
  touch();
  EXPECT_EQ(app.calls, (Calls{"PlaySound touch"}));
  // A touch shares the "ok" animation with a win; only the clips differ.
  EXPECT_EQ(Animations().back(), "ok");
}

TEST_F(CharacterTest, AMissingSkeletonAssetIsReportedAndLeavesTheCharacterOut) {
  auto* go = GameObject::Create("Empty character");
  go->SetActive(false);
  auto* c = go->AddComponent<InGameCharacter>();
  c->_possibleCharacters = {nullptr};
  go->SetActive(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "InGameCharacter \"Empty character\": possible character 0 has no skeleton asset"));
  EXPECT_FALSE(c->_character);
  // Nothing half-built is left under the object when the asset is missing.
  EXPECT_EQ(c->transform()->childCount(), 0);
  c->StartWinAnimation();  // still times its reaction, with nothing to show
  Frames(80);
  // The flag must clear even without a skeleton, or later reactions would be ignored for good.
  EXPECT_FALSE(c->_animating);
}

TEST_F(CharacterTest, TouchInteractionRelaysAfterItsBoxComesBack) {
  auto* go = GameObject::Create("Touchy");
  auto* box = go->AddComponent<BoxCollider2D>();
  go->SetActive(false);
  auto* t = go->AddComponent<TouchInteraction>();
  int updates = 0;
  t->_eventDown.Add([&] { app.calls.push_back("down"); });
  t->_eventUp.Add([&] { app.calls.push_back("up"); });
  t->_eventUpdate.Add([&] { ++updates; });
  // Activated only after the listeners are added, so that the first frame's update is counted too.
  go->SetActive(true);
  Frames(1);
  EXPECT_FALSE(box->enabled());
  Vector2 screen = camera->WorldToScreenPoint({0, 0, 0}).xy();
  Input::FeedPointerDown(screen);
  Frames(1);
  Input::FeedPointerUp(screen);
  Frames(1);
  EXPECT_TRUE(app.calls.empty());  // the box was off
  // 53 frames since activation, 1.06 s, by which time the box is on again.
  Frames(50);
  EXPECT_TRUE(box->enabled());
  Input::FeedPointerDown(screen);
  Frames(1);
  Input::FeedPointerUp(screen);
  Frames(1);
  EXPECT_EQ(app.calls, (Calls{"down", "up"}));
  // 1 + 2 + 50 + 2 = 55 frames: the update event fires on each one, also while the box is off.
  EXPECT_EQ(updates, 55);
}
}  // namespace
