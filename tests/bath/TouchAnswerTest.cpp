// What a child touches in the bath answers at once when nothing else claims it: the character
// giggles and wiggles, the decor wobbles and sounds; and the tutorial hand comes back when the
// child hesitates.

#include <algorithm>
#include <string>
#include <vector>

#include "bath/BathFingerFixture.h"
#include "toolkit/AppServices.h"
#include "toolkit/hand/HintReturn.h"
#include "toolkit/motion/TouchAnswer.h"

namespace {

class BathAnswerTest : public BathFingerTest {
 protected:
  std::vector<AudioClipPtr> played;
  AppServices::Hooks saved;

  // Records every effect played, and passes it on.
  void RecordSounds() {
    saved = AppServices::hooks();
    AppServices::Hooks hooks = saved;
    hooks.PlaySound = [this](const AudioClipPtr& clip, bool randomize) {
      played.push_back(clip);
      if (saved.PlaySound) saved.PlaySound(clip, randomize);
    };
    AppServices::Install(hooks);
  }
  void TearDown() override {
    if (saved.PlaySound) AppServices::Install(saved);
    BathFingerTest::TearDown();
  }
  TouchAnswer* AnswerOf(const char* name) const {
    GameObject* go = Named(name);
    return go ? go->GetComponent<TouchAnswer>() : nullptr;
  }
  // The middle of an object's touch area.
  static Vector2 AreaCentre(const GameObject* go) { return go->GetComponent<Collider2D>()->bounds().center(); }
  // Taps at a point and counts the physics steps (0.02 s each) until `answer` has answered.
  int StepsToAnswer(TouchAnswer* answer, Vector2 at) {
    const int before = answer->Answers();
    Input::FeedPointerDown(Screen(at));
    for (int step = 1; step <= 10; ++step) {
      Steps(1);
      if (answer->Answers() > before) {
        Input::FeedPointerUp(Screen(at));
        Steps(1);
        return step;
      }
    }
    Input::FeedPointerUp(Screen(at));
    Steps(1);
    return -1;
  }
  static bool Squashed(const Transform* t, Vector3 rest) { return std::abs(t->localScale.x - rest.x) > 1e-3f; }
};

TEST_F(BathAnswerTest, TheCharacterAndEveryPieceOfDecorAnswerATapWithinATenthOfASecond) {
  ASSERT_NE(LoadBath(), nullptr);
  RecordSounds();
  Seconds(1);
  struct Case {
    const char* object;
    std::vector<AudioClipPtr> sounds;
  };
  TouchAnswer* giggle = character()->GetComponent<TouchAnswer>();
  ASSERT_NE(giggle, nullptr);
  const std::vector<Case> cases = {
      {"Character", giggle->_sounds},       {"TubFigure", AnswerOf("TubFigure")->_sounds},
      {"Plant", AnswerOf("Plant")->_sounds}, {"Bottles", AnswerOf("Bottles")->_sounds},
      {"ShelfDuck", AnswerOf("ShelfDuck")->_sounds}, {"Window", AnswerOf("Window")->_sounds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    TouchAnswer* answer = c.object == std::string("Character") ? giggle : AnswerOf(c.object);
    ASSERT_NE(answer, nullptr);
    ASSERT_FALSE(c.sounds.empty());
    Transform* wobbling = answer->_wobble ? answer->_wobble.get() : answer->transform();
    const Vector3 rest = wobbling->localScale;
    played.clear();
    // Where the finger lands: the character's face (its own touch area passes the touch on), the
    // middle of each other area.
    const Vector2 at = c.object == std::string("Character") ? At(Named("Face")) : AreaCentre(Named(c.object));
    const int steps = StepsToAnswer(answer, at);
    ASSERT_GE(steps, 1);
    EXPECT_LE(steps * kStep, 0.1f + 1e-4f);
    // It moves and it sounds in that frame.
    EXPECT_TRUE(Squashed(wobbling, rest) || answer->Wobbling());
    ASSERT_FALSE(played.empty());
    EXPECT_NE(std::find(c.sounds.begin(), c.sounds.end(), played.front()), c.sounds.end());
    if (answer == giggle) {
      EXPECT_EQ(Playing(giggle->_skeleton.get(), 0), "laugh");
    }
    // The wobble dies down and leaves the object as it was.
    Steps(static_cast<int>(TouchAnswer::kWobbleTime / kStep) + 2);
    EXPECT_FALSE(answer->Wobbling());
    EXPECT_NEAR(wobbling->localScale.x, rest.x, 1e-5f);
    EXPECT_NEAR(wobbling->localScale.y, rest.y, 1e-5f);
  }
  // A second tap during the laugh is not answered; once the character rests again, one is.
  ASSERT_GE(StepsToAnswer(giggle, At(Named("Face"))), 1);
  const int answers = giggle->Answers();
  Steps(30);
  EXPECT_EQ(StepsToAnswer(giggle, At(Named("Face"))), -1);
  EXPECT_EQ(giggle->Answers(), answers);
  ASSERT_GT(FramesUntil([&] { return Playing(giggle->_skeleton.get(), 0) == "idle"; }, 200), 0);
  Steps(30);
  EXPECT_GE(StepsToAnswer(giggle, At(Named("Face"))), 1);
}

TEST_F(BathAnswerTest, NoGiggleWhileAShowsEntryOwnsTheCharacterInAnyFrameOfIt) {
  ASSERT_NE(LoadBath(), nullptr);
  Seconds(1);
  TouchAnswer* giggle = character()->GetComponent<TouchAnswer>();
  OpenCategory("BathSalts");
  std::vector<Item*> items = Listed();
  ASSERT_FALSE(items.empty());
  Tap(items.front()->gameObject());
  ASSERT_TRUE(bath()->IsChanging);
  const int before = giggle->Answers();
  // Every frame of the entry: a tap on the character changes nothing of it.
  int frames = 0;
  while (bath()->IsChanging && frames < 400) {
    Input::FeedPointerDown(Screen(At(Named("Face"))));
    Steps(1);
    Input::FeedPointerUp(Screen(At(Named("Face"))));
    Steps(1);
    frames += 2;
    EXPECT_EQ(giggle->Answers(), before) << "at frame " << frames;
    EXPECT_NE(Playing(giggle->_skeleton.get(), 0), "laugh");
  }
  ASSERT_FALSE(bath()->IsChanging);
  // And while the character is in a pose of the show (not its rest), it is the show's.
  character()->SetReaction("surprise_idle", true, 0);
  Steps(1);
  EXPECT_FALSE(giggle->Free());
  character()->SetReaction("idle", true, 0);
  Steps(30);
  EXPECT_TRUE(giggle->Free());
  // The snowball game owns it too.
  character()->_canHit = true;
  EXPECT_FALSE(giggle->Free());
  character()->_canHit = false;
  EXPECT_TRUE(giggle->Free());
}

TEST_F(BathAnswerTest, TheFirstPicksHandStepsAsideAtATouchAndComesBackAfterSixSecondsWithout) {
  ASSERT_NE(LoadBath(), nullptr);
  Seconds(1);
  ASSERT_TRUE(bath()->_handObject);
  HintReturn* hint = bath()->_handObject->GetComponent<HintReturn>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->Shown());
  // A touch somewhere that is not the move (the wall) sends the hand away.
  Down({2.5f, -2.5f});
  EXPECT_FALSE(hint->Shown());
  EXPECT_FALSE(bath()->_handObject->transform()->GetChild(0)->gameObject()->activeSelf());
  Steps(25);  // held for half a second: the clock waits for the finger to lift
  Up();
  const int sixSeconds = static_cast<int>(HintReturn::kReturnAfter / kStep + 0.5f);
  Steps(sixSeconds - 6);  // 5.9 s after the let-go
  EXPECT_FALSE(hint->Shown());
  Steps(5);  // 6 s
  EXPECT_TRUE(hint->Shown());
  EXPECT_TRUE(bath()->_handObject->transform()->GetChild(0)->gameObject()->activeSelf());
  // The category press makes the list the next move: the hand shows its first item at once.
  OpenCategory("BathSalts");
  Steps(10);
  EXPECT_TRUE(hint->Shown());
}

}  // namespace
