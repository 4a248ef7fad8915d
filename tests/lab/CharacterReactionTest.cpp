// A laboratory character's touches and idle reactions.

#include "LabPartsFixture.h"
#include "content/characters/Characters.h"
#include "content/scenes/CommonObjects.h"
#include "lab/CharacterReaction.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"

namespace {
using Laboratory::CharacterReaction;

// Taps a rabbit skeleton at the centre of the view and steps the engine in 0.05 s frames, to check
// when a touch counts and when an idle character plays a reaction by itself. SetUp builds the
// rabbit on top of the base fixture's root, and every reported touch raises the events counter.
// Tests then change the reaction's public timing fields, step frames, and read the wait flag or
// the name of the animation on track 0.
class CharacterReactionTest : public LabPartsTest {
 protected:
  CharacterReaction* reaction = nullptr;
  SkeletonAnimation* rabbit = nullptr;
  int events = 0;

  void SetUp() override {
    LabPartsTest::SetUp();
    CommonObjects::MainCamera(Color::white());
    GameObject* go = GameObject::Create("Rabbit");
    // Inactive while it is assembled, so the skeleton, names and event handler are in place before
    // the reaction wakes.
    go->SetActive(false);
    rabbit = go->AddComponent<SkeletonAnimation>(Characters::Rabbit());
    rabbit->AnimationName = CharacterReaction::kIdle;
    rabbit->loop = true;
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    reaction = go->AddComponent<CharacterReaction>();
    reaction->_character = rabbit;
    reaction->_animsNames = {"laugh"};
    reaction->Event.Add([this] { ++events; });
    go->SetActive(true);
    Frames(1);
  }
  void Tap() {
    // The rabbit is never moved from the origin, so the world origin projected to the screen lands
    // inside its 2 by 2 touch area.
    Vector2 at = Camera::main()->WorldToScreenPoint({0, 0, 0}).xy();
    Input::FeedPointerDown(at);
    Frames(1);
    Input::FeedPointerUp(at);
    Frames(1);
  }
  std::string Current() const {
    const TrackEntry* e = rabbit->AnimationState().GetCurrent(0);
    // An empty track gives an empty name, so a comparison fails cleanly instead of dereferencing
    // null.
    return e && e->Animation ? e->Animation->Name : "";
  }
};

TEST_F(CharacterReactionTest, ATouchRunsTheEventAndTouchesDuringTheNextHalfSecondAreIgnored) {
  Tap();  // pressed in the first of the two frames
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(reaction->_wait);
  Frames(7);  // 0.45 s since the press
  Tap();
  EXPECT_EQ(events, 1);
  Frames(1);  // past 0.5 s
  EXPECT_FALSE(reaction->_wait);
  Tap();
  EXPECT_EQ(events, 2);
}

TEST_F(CharacterReactionTest, AWaitLongerThanTheDefaultIsHonoured) {
  reaction->_timeToWait = 1.2f;
  Tap();
  Frames(20);  // 1.05 s since the press
  EXPECT_TRUE(reaction->_wait);
  // These three frames bring the time since the press to 24 frames, 1.2 s.
  Frames(3);
  EXPECT_FALSE(reaction->_wait);
}

TEST_F(CharacterReactionTest, StandingIdleItReactsEveryTimeAnimAndGoesBackToIdle) {
  reaction->_autoReaction = true;
  reaction->_timeAnim = 1;
  Frames(18);  // 0.9 s
  EXPECT_EQ(Current(), CharacterReaction::kIdle);
  Frames(3);
  EXPECT_EQ(Current(), "laugh");
  // The clock started again when the laugh began at about 1 s, so after 21 frames it holds only
  // the small remainder.
  EXPECT_LT(reaction->_time, 0.1f);
  // Not idle: the clock runs on but nothing is played over the reaction.
  reaction->_time = 5;
  Frames(1);
  EXPECT_EQ(Current(), "laugh");
  ASSERT_GE(FramesUntil([&] { return Current() == CharacterReaction::kIdle; }, 200), 0);
}

TEST_F(CharacterReactionTest, WithNoReactionsLaidOutItNeverReacts) {
  reaction->_animsNames.clear();
  reaction->_autoReaction = true;
  reaction->_timeAnim = 0.2f;
  // Called directly as well as through the clock: the 20 frames that follow make 1 s, several
  // times the 0.2 s interval.
  reaction->RandomReact();
  Frames(20);
  EXPECT_EQ(Current(), CharacterReaction::kIdle);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}
}  // namespace
