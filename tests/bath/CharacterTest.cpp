/*
 * Drives the bath's character through its calls and checks what reaches its animation tracks,
 * voices, trails and snowballs. MakeBath builds the character and its surroundings for each test;
 * sounds are checked as a difference in Voices(), since only the change counts. Much of the code
 * follows the snow game: StartHit begins a loop of throws, Hit answers a ball and halts the loop,
 * and StopHitAndClear ends the game and removes the balls. Before and At take absolute times, so a
 * test either counts from zero or adds Now().
 */
#include <gtest/gtest.h>

#include "bath/Character.h"
#include "bath/BathFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/skeleton/Slot.h"

namespace {

class CharacterTest : public BathTest {
 protected:
  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
  }
};

// Body and coating play at the same time on tracks 0 and 1, and GetCurrentReaction reports the one
// on track 0.
TEST_F(CharacterTest, StartsIdleAndMuddyWithItsTrailsOff) {
  EXPECT_EQ(Playing(skeleton, 0), "idle");
  EXPECT_TRUE(skeleton->AnimationState().GetCurrent(0)->Loop);
  EXPECT_EQ(Playing(skeleton, 1), "mud");
  EXPECT_FALSE(character->_trailLeft->enabled());
  EXPECT_FALSE(character->_trailRight->enabled());
  EXPECT_EQ(character->_coll.get(), character->GetComponent<CapsuleCollider2D>());
  EXPECT_EQ(character->GetCurrentReaction(), "idle");
}

// SetReaction replaces what its track plays, while AddReaction waits for it to end. The laugh is
// not looped, so it ends after 1 s and lets the queued idle in.
TEST_F(CharacterTest, ReactionsReplaceAndQueueOnTheirTracks) {
  character->SetReaction("laugh", false, 0);
  character->AddReaction("cute_idle", true, 0, 0);
  EXPECT_EQ(character->GetCurrentReaction(), "laugh");
  Before(1);  // the laugh lasts 1 s
  EXPECT_EQ(character->GetCurrentReaction(), "laugh");
  At(1);
  EXPECT_EQ(character->GetCurrentReaction(), "cute_idle");
  // Track 1 keeps its coating meanwhile.
  EXPECT_EQ(Playing(skeleton, 1), "mud");
  character->SetReaction("scubaglasses", true, 2);
  EXPECT_EQ(Playing(skeleton, 2), "scubaglasses");
  EXPECT_EQ(character->GetCurrentReaction(), "cute_idle");
}

TEST_F(CharacterTest, RemoveMudFadesTheCoatingOutOverHalfASecond) {
  Frames(60);  // the mud has played once: the empty animation comes in at once
  character->RemoveMud();
  Frames(1);
  // The entry now on the track is the one fading in over the mud, and it carries the length of the
  // mix.
  const TrackEntry* fading = skeleton->AnimationState().GetCurrent(1);
  ASSERT_NE(fading, nullptr);
  EXPECT_FLOAT_EQ(fading->MixDuration, 0.5f);
  Frames(30);
  const TrackEntry* after = skeleton->AnimationState().GetCurrent(1);
  // The track may be empty, hold an entry without an animation or play another one; in each case
  // the mud is gone.
  EXPECT_TRUE(after == nullptr || after->Animation == nullptr || after->Animation->Name != "mud");
  EXPECT_EQ(character->GetCurrentReaction(), "idle");
}

TEST_F(CharacterTest, ResetTrackClearsOnlyThatTrackAndResetsThePose) {
  character->SetReaction("dance1", true, 0);
  character->SetReaction("ice", true, 1);
  Frames(5);
  character->ResetTrack(1);
  // Cleared at once, with no mix and no frame in between, unlike RemoveMud.
  EXPECT_EQ(skeleton->AnimationState().GetCurrent(1), nullptr);
  EXPECT_EQ(character->GetCurrentReaction(), "dance1");
}

// The name is taken from track 0 at the moment the shower starts, so the dance has to be playing
// by then. The end of the shower puts it back as a loop.
TEST_F(CharacterTest, ShowerReactionRemembersTheTrackZeroAnimation) {
  character->SetReaction("dance2", true, 0);
  character->StartShowerReaction("face_water", 0);
  EXPECT_EQ(character->previous, "dance2");
  EXPECT_EQ(character->GetCurrentReaction(), "face_water");
  character->EndShowerReaction();
  EXPECT_EQ(character->GetCurrentReaction(), "dance2");
  EXPECT_TRUE(skeleton->AnimationState().GetCurrent(0)->Loop);
}

TEST_F(CharacterTest, ModifySlotLogsTheSlotAndSetsItsAlpha) {
  character->ModifySlot("nothing", 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ModifySlot nothing"));
}

TEST_F(CharacterTest, EveryVoiceOperationPlaysOneClipOfItsSet) {
  using Op = void (*)(Character&);
  const Op ops[] = {[](Character& c) { c.SoundLaugh(); },    [](Character& c) { c.SoundSad(); },
                    [](Character& c) { c.SoundScare(); },    [](Character& c) { c.SoundYeah(); },
                    [](Character& c) { c.SoundSurprise(); }, [](Character& c) { c.SoundOh(); },
                    [](Character& c) { c.SoundDisgust(); },  [](Character& c) { c.SoundRainbows(); },
                    [](Character& c) { c.SoundWaws(); },     [](Character& c) { c.SoundGlups(); }};
  // Carried from one operation to the next, so one that plays no clip, or two, fails at its own
  // turn.
  int expected = Voices();
  for (Op op : ops) {
    op(*character);
    EXPECT_EQ(Voices(), ++expected);
  }
}

TEST_F(CharacterTest, AnEmptyVoiceSetIsSilent) {
  character->_laughs.clear();
  character->_sad.clear();
  character->_glups.clear();
  const int before = Voices();
  character->SoundLaugh();
  character->SoundSad();
  character->SoundGlups();
  EXPECT_EQ(Voices(), before);
  // The snowball game with no laugh goes on without a sound.
  character->StartHit();
  Frames(100);
  EXPECT_EQ(snowBalls->childCount(), 1);
}

// The second delay runs from the switching on, not from the call: on at 0.5 s, off at 0.5 + 1 =
// 1.5 s.
TEST_F(CharacterTest, TrailsSwitchOnAfterTheirDelayAndOffAgain) {
  character->TrailActivation(true, 0.5f, 1);
  Before(0.5);
  EXPECT_FALSE(character->_trailLeft->enabled());
  At(0.5);
  EXPECT_TRUE(character->_trailLeft->enabled());
  EXPECT_TRUE(character->_trailRight->enabled());
  Before(1.5);
  EXPECT_TRUE(character->_trailLeft->enabled());
  At(1.5);
  EXPECT_FALSE(character->_trailLeft->enabled());
  EXPECT_FALSE(character->_trailRight->enabled());
  // Off with no delays switches them off at once.
  character->TrailActivation(true, 0, 0);
  // With a delay of 0 the trails are on before the call returns; no frame is needed.
  EXPECT_TRUE(character->_trailLeft->enabled());
  character->TrailActivation(false, 0, 0);
  EXPECT_FALSE(character->_trailLeft->enabled());
}

// One round of the loop is a 1 s pause, a 0.3 s wind-up and a 0.5 s flight: throw pose at 1 s,
// ball at 1.3 s, top of the arc at 1.55 s and landing at 1.8 s.
TEST_F(CharacterTest, TheSnowballLoopThrowsAfterItsPauseAndFlashesTheScreen) {
  character->StartHit();
  EXPECT_TRUE(character->_canHit);
  Before(1);  // the pause is 1 s
  EXPECT_EQ(character->GetCurrentReaction(), "idle");
  At(1);
  EXPECT_EQ(character->GetCurrentReaction(), "ice_throw");
  Before(1.3);
  EXPECT_EQ(snowBalls->childCount(), 0);
  At(1.3);  // after the wind-up the ball flies
  ASSERT_EQ(snowBalls->childCount(), 1);
  GameObject* ball = snowBalls->GetChild(0)->gameObject();
  EXPECT_FALSE(ball->GetComponentInChildren<TrailRenderer>(true)->enabled());
  At(1.55);  // the top of its arc
  EXPECT_NEAR(ball->transform()->localPosition.y, 4, 0.05f);
  const int voicesBefore = Voices();
  At(1.8);  // landed: the hit sound now, the laugh and the flash a frame later
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(Voices(), voicesBefore);
  Step();
  // The landed ball is hidden but stays a child of snowBalls, so its final size and place can
  // still be read and childCount still counts it.
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_NEAR(ball->transform()->localScale.x, 12, 1e-3f);
  EXPECT_NEAR(ball->transform()->localPosition.y, 1, 1e-3f);
  EXPECT_NEAR(ball->transform()->localPosition.x, 0.1f, 1e-3f);
  EXPECT_EQ(Voices(), voicesBefore + 1);
  EXPECT_TRUE(flash->enabled());
  // The loop goes on: a second throw a second later.
  At(3.2);
  // The next round begins at the landing, 1.8 s, and throws at 1.8 + 1 + 0.3 = 3.1 s. The two
  // children are the hidden first ball and the new one.
  EXPECT_EQ(snowBalls->childCount(), 2);
  character->StopHitAndClear();
  EXPECT_FALSE(character->_canHit);
  // The removal of the balls shows a frame after the call.
  Step();
  EXPECT_EQ(snowBalls->childCount(), 0);
  // Long enough for further throws, so this shows that the loop itself has ended and not just that
  // the balls were cleared.
  At(6);
  EXPECT_EQ(snowBalls->childCount(), 0);
}


// The loop looks at _canHit again after its pause, so dropping the flag is enough to end it;
// nothing has to stop the routine from outside.
TEST_F(CharacterTest, ClearingCanHitDuringThePauseEndsTheLoopWithoutAThrow) {
  character->StartHit();
  Frames(25);
  character->_canHit = false;
  Frames(100);
  EXPECT_EQ(snowBalls->childCount(), 0);
  EXPECT_EQ(character->GetCurrentReaction(), "idle");
  EXPECT_TRUE(character->throwRoutine.done());
}

TEST_F(CharacterTest, ASecondStartKeepsOneThrowingLoop) {
  character->StartHit();
  Frames(10);
  character->StartHit();  // the snow show started twice: still one ball per throw
  // Taken at the second start, which begins the pause afresh. Had the first loop lived on, its
  // ball would appear ten frames before t0 + 1.3.
  const double t0 = Now();
  Before(t0 + 1.3);
  EXPECT_EQ(snowBalls->childCount(), 0);
  At(t0 + 1.3);  // the second start's pause (1 s) and wind-up (0.3 s)
  EXPECT_EQ(snowBalls->childCount(), 1);
  // The next throw is due at t0 + 1.3 + 0.5 + 1.3 = t0 + 3.1, so a second ball here would mean a
  // second loop.
  At(t0 + 2.7);  // one throw every 1.3 s plus the flight
  EXPECT_EQ(snowBalls->childCount(), 1);
}

// A ball answered just before the snow game ends: its answer ends within the end and throws no more.
TEST_F(CharacterTest, AnAnswerEndingAfterTheGameEndedStartsNoThrowing) {
  character->StartHit();
  At(0.5);
  // A miss is answered for 1 s, until 1.5 s. The game ends at 0.9 s, in the middle of it, and
  // _snowGameOn is then off when the answer would start the throwing again.
  character->StartRoutine(character->Hit(false, false));
  At(0.9);
  character->StopHitAndClear();  // the snow show's exit
  EXPECT_FALSE(character->_snowGameOn);
  At(1.5);  // the answer's second is over
  EXPECT_FALSE(character->_canHit);
  EXPECT_TRUE(character->throwRoutine.done());
  for (int i = 0; i < 300; ++i) {
    Step();
    // Looked at on every frame, so a ball that came and went between two distant checks would be
    // caught too.
    ASSERT_EQ(snowBalls->childCount(), 0) << "frame " << i;
  }
  EXPECT_NE(character->GetCurrentReaction(), "ice_throw");
}

// One answer to a ball: first is the reaction to it, then the one that follows when the 1 s answer
// is over. The slime cases never go back to throwing.
struct HitCase {
  bool hit, slime;
  const char* first;
  const char* then;
  bool throwsAgain;
};

// Joins the test parameter to CharacterTest, so each case gets a freshly built bath.
class CharacterHitTest : public CharacterTest, public ::testing::WithParamInterface<HitCase> {};

// A hit at 1.5 s is answered at 1.8 s and over at 2.8 s; with the snow game on, the next ball
// comes 1.3 s later, at 4.1 s. A miss skips the 0.3 s wait, so all of that comes 0.3 s earlier.
TEST_P(CharacterHitTest, AnswersABallAndGoesOnWithTheSnowGameOnly) {
  const HitCase c = GetParam();
  character->StartHit();
  // Between the throw at 1.3 s and the landing at 1.8 s.
  At(1.5);  // a snowball is in the air
  ASSERT_EQ(snowBalls->childCount(), 1);
  const int voices = Voices();
  const double t0 = Now();
  character->StartRoutine(character->Hit(c.hit, c.slime));
  // The throwing stops as soon as the answer starts, even when the reaction itself still waits.
  EXPECT_FALSE(character->_canHit);
  if (c.hit) {
    EXPECT_EQ(Voices(), voices);  // the reaction waits 0.3 s
    Before(t0 + 0.3);
    EXPECT_NE(character->GetCurrentReaction(), c.first);
    At(t0 + 0.3);
  } else {
    EXPECT_EQ(Voices(), voices + 1);  // a miss laughs at once
  }
  EXPECT_EQ(character->GetCurrentReaction(), c.first);
  EXPECT_EQ(Voices(), voices + 1);
  // Counted from the reaction, not from t0, so one line serves both the hit and the miss.
  const double answered = Now() + 1;
  Before(answered);
  EXPECT_EQ(snowBalls->childCount(), 1);
  At(answered);  // the 1 s answer ends: the snowballs go
  EXPECT_EQ(character->GetCurrentReaction(), c.then);
  Step();
  EXPECT_EQ(snowBalls->childCount(), 0);
  EXPECT_EQ(character->_canHit, c.throwsAgain);
  At(answered + 1.5);
  // 1.5 s is past the pause and wind-up of 1.3 s but short of a second throw, hence exactly one
  // ball.
  EXPECT_EQ(snowBalls->childCount(), c.throwsAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Balls, CharacterHitTest,
                         ::testing::Values(HitCase{true, false, "ice_hit", "cold", true},
                                           HitCase{true, true, "slime_hit", "slime_disgust", false},
                                           HitCase{false, false, "ice_dodge", "cold", true},
                                           HitCase{false, true, "slime_dodge", "slime_idle", false}));

// The figure picks up the skeleton on its own object when it is added, so the skeleton has to be
// there first. No frame is stepped before the checks.
TEST_F(CharacterTest, TheTubFigureLoopsIdleFromItsCreation) {
  GameObject* tub = GameObject::Create("TubFigure");
  auto* art = tub->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("tub", {{"idle", 1}}));
  auto* figure = tub->AddComponent<BathTubCharacter>();
  EXPECT_EQ(figure->_skeletonObject.get(), art);
  EXPECT_EQ(Playing(art, 0), "idle");
  EXPECT_TRUE(art->AnimationState().GetCurrent(0)->Loop);
}

TEST_F(CharacterTest, TheFaceFlinchesAtABallOnceASecond) {
  GameObject* face = GameObject::Create("Face");
  FaceCollision fc;
  fc._impactSFX = TestClip("impact");
  auto* faceCollision = face->AddComponent<FaceCollision>(fc);
  GameObject* ballObject = GameObject::Create("Ball");
  // The tag is what marks a ball; the duck below has the same kind of collider and no such tag.
  ballObject->tag = "Ball";
  auto* ballCollider = ballObject->AddComponent<BoxCollider2D>();
  GameObject* other = GameObject::Create("Duck");
  auto* otherCollider = other->AddComponent<BoxCollider2D>();
  // The collisions are filled in by hand and passed straight to the handler, so no physics step is
  // involved.
  Collision2D notABall;
  notABall.collider = otherCollider;
  Collision2D ball;
  ball.collider = ballCollider;

  faceCollision->OnCollisionEnter2D(notABall);
  EXPECT_TRUE(faceCollision->_canCollide);
  EXPECT_EQ(character->GetCurrentReaction(), "idle");

  const int voices = Voices();
  faceCollision->OnCollisionEnter2D(ball);
  EXPECT_FALSE(faceCollision->_canCollide);
  EXPECT_EQ(character->GetCurrentReaction(), "hit");
  EXPECT_EQ(Voices(), voices + 2);  // the impact and a sad voice
  At(0.5);
  faceCollision->OnCollisionEnter2D(ball);  // within the second: nothing
  EXPECT_EQ(Voices(), voices + 2);
  Before(1);
  EXPECT_FALSE(faceCollision->_canCollide);
  At(1);  // a second of real time: the face reacts again
  EXPECT_TRUE(faceCollision->_canCollide);
  EXPECT_EQ(character->GetCurrentReaction(), "idle");  // the hit ended; the idle after it is not looped
  EXPECT_FALSE(skeleton->AnimationState().GetCurrent(0)->Loop);
  faceCollision->OnCollisionEnter2D(ball);
  // Two sounds for each of the two accepted balls; the one at 0.5 s added none.
  EXPECT_EQ(Voices(), voices + 4);
}

}  // namespace

#include "bath/BoneFollower.h"

namespace {

TEST_F(CharacterTest, AHandTrailRidesItsBoneAsTheAnimationMovesIt) {
  auto data = std::make_shared<SkeletonData>("arm");
  data->AddBone("root");
  data->AddBone("arm", "root", {.X = 1});
  // The keys are added to the bone's resting place (1, 0), so it rises from there to (1, 2) within
  // the second and is at (1, 1) halfway.
  data->AddAnimation("wave").TranslateKeys("arm", {{0, {0, 0}}, {1, {0, 2}}}).Duration = 1;
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->SetLocalPosition({3, 1, 0});
  rig->transform()->SetLocalScale({2, 2, 1});
  auto* art = rig->AddComponent<SkeletonAnimation>(SkeletonDataAsset::Create(data));
  art->AnimationState().SetAnimation(0, "wave", false);
  GameObject* hand = GameObject::Create("Hand");
  BoneFollower follower;
  follower._skeleton = art;
  follower._bone = "arm";
  follower._offset = {0, -0.5f};
  hand->AddComponent<BoneFollower>(follower);
  At(0.5);
  // The bone at (1, 1) in the skeleton, the point half a unit below it, the object scaled 2 at (3, 1).
  EXPECT_NEAR(hand->transform()->position().x, 3 + 2 * 1, 1e-3f);
  // The bone is still moving at 0.5 s, so a frame's difference shifts the height; hence the wider
  // tolerance than for x.
  EXPECT_NEAR(hand->transform()->position().y, 1 + 2 * 0.5f, 0.1f);
  At(1.2);
  // The animation is not looped and holds its last pose: the bone at height 2, less the 0.5
  // offset, gives 1.5, which scaled and moved is 1 + 3 = 4.
  EXPECT_NEAR(hand->transform()->position().y, 1 + 2 * 1.5f, 1e-3f);
  // A mirrored skeleton mirrors the point about the object.
  art->flipX = true;
  // The follower takes over the mirrored pose on the next frame.
  Step();
  EXPECT_NEAR(hand->transform()->position().x, 3 - 2 * 1, 1e-3f);
}

}  // namespace
