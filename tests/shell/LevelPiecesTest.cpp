// The shared level pieces: the tutorial hand template, the progress effects, the fade, and the
// "well done" overlay.

#include "ShellFixture.h"
#include "app/ManagerScenes.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/SceneManager.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"
#include "shell/AppDefaultButton.h"
#include "shell/FinishScreen.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/fades/Fade.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/hand/Hand.h"

namespace {
// Adds nothing to ShellTest; it only gives these tests a suite name of their own.
class LevelPiecesTest : public ShellTest {};

TEST_F(LevelPiecesTest, HandTemplateCopiesPlayTheirGestures) {
  GameObject* templ = LevelPieces::HandTemplate();
  EXPECT_EQ(LevelPieces::HandTemplate(), templ);  // made once per engine
  const SkeletonData& data = *LevelPieces::HandSkeleton()->GetSkeletonData();
  // The bounds, in seconds, catch an animation that is empty or far too long without fixing its
  // exact length.
  for (const char* name : {"click", "in", "out"}) {
    const Animation* a = data.FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_GT(a->Duration, 0.1f) << name;
    EXPECT_LT(a->Duration, 1.5f) << name;
  }
  // The template is shared, so the gesture is played on a copy and the template stays as it was.
  GameObject* hand = Instantiate(templ);
  Hand* behaviour = hand->GetComponent<Hand>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_TRUE(behaviour->HasSkeletalAnimation());
  behaviour->StartRoutine(behaviour->Click());
  // 26 frames are 0.52 s, just past the wait, so "click" has become the current animation.
  Frames(26);  // the gesture waits 0.5 s
  auto* skeleton = hand->transform()->GetChild(0)->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->Animation->Name, "click");
  // Turns every logged error into a failure, so a problem that leaves the checks above intact
  // still shows.
  for (const std::string& line : log.texts(LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(LevelPiecesTest, ProgressEffectsBurstAndFlash) {
  ProgressEffects* effects = LevelPieces::CreateProgressEffects();
  Frames(1);
  EXPECT_EQ(ProgressEffects::Instance.get(), effects);
  ASSERT_TRUE(effects->_particleSystem);
  EXPECT_EQ(effects->_particleSystem->gameObject()->name, "Win Particles");
  EXPECT_FALSE(effects->_wrongOverlay->gameObject()->activeSelf());
  effects->WinParticlesBurst({1, 2, 0});
  Frames(1);
  // The whole burst must be alive after a single frame: it comes out at once, and no particle has
  // expired yet.
  EXPECT_EQ(effects->_particleSystem->particleCount(), ProgressEffects::kBurstParticles);
  EXPECT_EQ(CountHeard("sound win-burst"), 1);
  effects->WrongOverlayFlash();
  Frames(1);
  EXPECT_TRUE(effects->_wrongOverlay->gameObject()->activeSelf());
  // Together with the frame before, this gives the flash 26 frames, or 0.52 s, to switch its
  // overlay off again.
  Frames(25);
  EXPECT_FALSE(effects->_wrongOverlay->gameObject()->activeSelf());
  EXPECT_EQ(CountHeard("sound wrong-move"), 1);
}

// Besides the initial state, this checks that FadeTo switches on the image belonging to the chosen
// option.
TEST_F(LevelPiecesTest, FadeHasItsTwoImagesSwitchedOff) {
  Fade* fade = LevelPieces::CreateFade();
  Frames(1);
  EXPECT_EQ(Fade::_instance.get(), fade);
  ASSERT_TRUE(fade->imageStandard && fade->imageAdditive);
  EXPECT_FALSE(fade->imageStandard->enabled());
  EXPECT_FALSE(fade->imageAdditive->enabled());
  EXPECT_EQ(fade->imageStandard->blend, BlendMode::Normal);
  EXPECT_EQ(fade->imageAdditive->blend, BlendMode::Additive);
  fade->FadeTo(Color(1, 1, 1, 0), Color(1, 1, 1, 1), Fade::Option::Additive, 0.1f, 0);
  // No frame has run since FadeTo, so the image must be switched on by the call itself.
  EXPECT_TRUE(fade->imageAdditive->enabled());
  // 20 frames are 0.4 s, well past the 0.1 s fade. The image goes off afterwards even though the
  // fade ended fully opaque.
  Frames(20);
  EXPECT_FALSE(fade->imageAdditive->enabled());
}

TEST_F(LevelPiecesTest, FinishScreenCheersAndItsButtonClosesIt) {
  // The scene is loaded by name below, so it has to be registered first.
  RegisterGameScenes();
  ManagerScenes::LoadSceneAdditive("FinishScreen");
  Frames(3);
  GameObject* screen = GameObject::Find("FinishScreen");
  ASSERT_NE(screen, nullptr);
  auto* finish = screen->GetComponent<FinishScreen>();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(CountHeard("sound cheer"), 1);
  // The button must not react while the stars are still coming in; it is checked again after the
  // three seconds.
  EXPECT_FALSE(finish->_closeButton->isEnabled());
  Frames(150);  // 3 s: every star is in and the button breathes
  EXPECT_NEAR(finish->_bigStar->localScale.x, 1, 1e-3);
  for (const Ref<Transform>& star : finish->_smallStars) EXPECT_NEAR(star->localScale.x, 1, 1e-3);
  EXPECT_EQ(CountHeard("sound count-tick random"), 3);
  ASSERT_TRUE(finish->_closeButton->isEnabled());
  // The Ref turns false once the screen is destroyed, which the last check needs; the raw pointer
  // couldn't tell.
  Ref<GameObject> alive(screen);
  Vector3 centre = finish->_closeButton->GetComponent<RectTransform>()->worldCenter();
  // The world centre is used as the pointer position without conversion, so the test relies on
  // both sharing the same coordinates.
  Input::FeedPointerDown({centre.x, centre.y});
  Frames(1);
  Input::FeedPointerUp({centre.x, centre.y});
  Frames(2);
  EXPECT_EQ(CountHeard("sound button-click"), 1);
  EXPECT_FALSE(alive);
}
}  // namespace
