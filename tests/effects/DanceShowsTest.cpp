// The golden show, the rainbow and the disco: their entries, the character's poses and dances on a
// touch with the voice that goes with each, the time each stays locked, and their exits.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "effects/FlyerShowFixture.h"
#include "effects/bathsalt/BathSaltAnimationGlitter.h"
#include "effects/bathsalt/BathSaltAnimationRainbow.h"
#include "effects/bathsalt/BathSaltAnimationViolet.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Glitter = BathSaltAnimationGlitter;
using Rainbow = BathSaltAnimationRainbow;
using Violet = BathSaltAnimationViolet;

// Helpers shared by the three shows. The sound check works by sampling, so a test has to call
// Listen in each frame of the span it watches; a clip that starts and ends between two calls goes
// unseen.
class DanceShowsTest : public FlyerShowTest {
 protected:
  static SpriteRenderer* Picture(const char* name) { return GameObject::Create(name)->AddComponent<SpriteRenderer>(); }
  // True in a frame where a clip of the list starts sounding on a channel of its own.
  int started = 0;
  // The clips heard at the previous Listen. It starts empty, so a clip already sounding at the
  // first call is counted as a start.
  std::set<const AudioClip*> sounding;
  // Counts the clips that sound now but did not at the last call. Two clips starting in one frame
  // add two, while a clip started again before it has fallen silent adds nothing.
  void Listen(const std::vector<AudioClipPtr>& clips) {
    std::set<const AudioClip*> now;
    for (const AudioClipPtr& clip : clips)
      if (Sounding(clip)) now.insert(clip.get());
    for (const AudioClip* c : now)
      if (!sounding.count(c)) ++started;
    // Replaced rather than added to, so a clip that has gone quiet drops out and its next start
    // counts again.
    sounding = now;
  }
  // The entry waiting right behind the one playing on track 0, or null if the track is empty or
  // nothing waits. Callers assert on null before they read the name.
  const TrackEntry* Queued() const {
    const TrackEntry* e = skeleton->AnimationState().GetCurrent(0);
    return e ? e->Next() : nullptr;
  }
};

// ---- The golden show ----------------------------------------------------------------------------

class GlitterShowTest : public DanceShowsTest {
 protected:
  // Settings for the show. A test changes them before it calls Play, as the coin test does with
  // its pauses and its empty sound list.
  Glitter data;
  // A raw pointer that dangles once the show is destroyed, which is why the exit test watches for
  // the end through a Ref instead.
  Glitter* gold = nullptr;
  void SetUp() override {
    DanceShowsTest::SetUp();
    data._background = Picture("Room");
    data._backgroundTub = Picture("TubFront");
    data._backgroundBackTub = Picture("TubBack");
    data._backrays = Picture("Rays")->transform();
    // The resting size of the rays; the breathing is recognised by a scale above this 0.85.
    data._backrays->SetLocalScale({0.85f, 0.85f, 1});
    data._particles = {Emitter("Glitter")};
    // Started by hand so that the exit test, which expects the emitter not to be playing, sees a
    // real stop.
    data._particles[0]->Play();
    data._particlesOnTouch = Emitter("Coins");
    // Both clips last 0.2 s, less than the shortest pause of 0.5 s. The silence in between is what
    // lets Listen tell one jingle from the next.
    data._coinSounds = {TestClip("coin", 0.2f), TestClip("coins", 0.2f)};
  }
};

TEST_F(GlitterShowTest, EverythingTurnsGoldenTheCoinsJingleAndTheCharacterDances) {
  gold = Play(data);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->idleAnimation(), "dance1");
  EXPECT_EQ(manager->_current, BathItemColor::GLITTER);
  EXPECT_EQ(gold->_background->color.a, 0);
  Step();
  EXPECT_EQ(Face(), "dance1");
  At(T(1.1));
  for (SpriteRenderer* s : {gold->_background.get(), gold->_backgroundTub.get(), gold->_backgroundBackTub.get()})
    EXPECT_FLOAT_EQ(s->color.a, 1);
  EXPECT_NE(gold->handObject(), nullptr);
  // The rays turn, breathe and shine.
  const float angle = gold->_backrays->localEulerAngles().z;
  Step(10);
  EXPECT_NE(gold->_backrays->localEulerAngles().z, angle);
  EXPECT_GT(gold->_backrays->localScale.x, 0.85f);
  // A jingle at once and then one every 0.5 to 2 s. A jingle already sounding when the count
  // begins started earlier: it is no start of the count's.
  std::vector<double> starts;
  Listen(data._coinSounds);
  // 400 frames of 0.05 s make 20 s; with a middling pause of 1.25 s that gives about 16 jingles,
  // enough for the ten asked for below.
  for (int i = 0; i < 400; ++i) {
    // Comparing the counter before and after the sample turns it into an event for this frame,
    // whose time can be noted. Two clips starting together give one time.
    const int before = started;
    Listen(data._coinSounds);
    if (started > before) starts.push_back(Now());
    Step();
  }
  ASSERT_GE(starts.size(), 10u);
  for (size_t k = 1; k < starts.size(); ++k) {
    EXPECT_GE(starts[k] - starts[k - 1], 0.5 - 1e-6);
    // One frame of slack at the upper end: a pause that runs out between two frames is noticed
    // only at the later one, so 2 s may read as 2.05 s.
    EXPECT_LE(starts[k] - starts[k - 1], 2 + kDt + 1e-6);
  }
}

TEST_F(GlitterShowTest, WithTheShortestPauseSetTheCoinsJingleEveryHalfSecondAndWithoutCoinsTheyAreSilent) {
  // With equal bounds the random pause has one possible value, and the number of jingles can be
  // checked exactly.
  data.minTimeCoinSound = data.maxTimeCoinSound = 0.5f;
  gold = Play(data);
  ASSERT_NE(gold, nullptr);
  for (int i = 0; i < 100; ++i) {  // 5 s
    Listen(data._coinSounds);
    Step();
  }
  // Jingles at 0, 0.5 and so on up to 4.5 s make ten; the next would fall at 5 s, after the last
  // sample.
  EXPECT_EQ(started, 10);
  // Destroyed outright, without the exit, to show that the sounds end with the show itself and
  // need no exit to silence them.
  Destroy(gold->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Step();
  EXPECT_EQ(Sounding(data._coinSounds[0]) + Sounding(data._coinSounds[1]), 0);  // gone with the show

  // An empty sound list must neither start a sound nor break the show: the touch below still has
  // to turn the character to gold.
  data._coinSounds.clear();
  gold = Play(data);
  ASSERT_NE(gold, nullptr);
  At(T(5));
  EXPECT_TRUE(gold->_sounds.empty());
  gold->onTouchCharacter();  // the show goes on
  Step();
  EXPECT_EQ(Face(), "gold");
}

TEST_F(GlitterShowTest, ATouchTurnsTheCharacterToGoldWithABurstAtPoint7SecondsAndNoTouchUntilThen) {
  gold = Play(data);
  ASSERT_NE(gold, nullptr);
  At(T(2));
  t0 = Now();
  const int voices = Voices();
  gold->onTouchCharacter();
  EXPECT_FALSE(gold->handEnabled());
  EXPECT_EQ(Voices(), voices + 1);  // "yeah"
  Step();
  EXPECT_EQ(Face(), "gold");
  // The whole queue after a touch is gold now, gold once more, then dance1, so the character
  // returns to the show's own dance without further help.
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->Animation->Name, "gold");
  ASSERT_NE(Queued()->Next(), nullptr);
  EXPECT_EQ(Queued()->Next()->Animation->Name, "dance1");
  // Touched again in every frame of the gold routine: nothing more, not even a voice.
  while (Now() + kDt < T(0.75) - 1e-6) {
    const int now = Voices();
    gold->onTouchCharacter();
    ASSERT_EQ(Voices(), now);
    // Runs from 0.05 to 0.65 s after the touch, with the burst still silent. The loop leaves at
    // 0.70 s, where the burst must be playing and touches still locked; one more frame, 0.75 s,
    // unlocks them. The small tolerance absorbs rounding in the summed frame times.
    ASSERT_EQ(gold->_particlesOnTouch->isPlaying(), Now() >= T(0.7) - 1e-6);
    Step();
  }
  EXPECT_TRUE(gold->_particlesOnTouch->isPlaying());
  EXPECT_FALSE(gold->_touchesEnabled);
  Step();
  EXPECT_TRUE(gold->_touchesEnabled);
  const int now = Voices();
  gold->onTouchCharacter();
  EXPECT_EQ(Voices(), now + 1);
}

TEST_F(GlitterShowTest, TheExitStopsTheRaysAndGlitterAndFadesTheGoldAwayInASecond) {
  gold = Play(data);
  ASSERT_NE(gold, nullptr);
  At(T(3));
  // Turns false when the show is destroyed, so the wait at the end of the test never has to read
  // the raw pointer.
  Ref<BathSaltAnimation> alive(gold);
  Exit();
  Step();
  EXPECT_FALSE(gold->_particles[0]->isPlaying());
  const float angle = gold->_backrays->localEulerAngles().z;
  Step(2);
  // Compared exactly: if the tween were still running, two frames would have changed the angle.
  EXPECT_EQ(gold->_backrays->localEulerAngles().z, angle);  // the turning tween is stopped
  At(Now() + 1);
  EXPECT_NEAR(gold->_backrays->localScale.x, 0, 1e-3f);
  EXPECT_NEAR(gold->_background->color.a, 0, 1e-3f);
  EXPECT_EQ(Face(), "idle");
  ASSERT_GT(FramesUntil([&] { return !alive; }, 20, kDt), 0);
  EXPECT_EQ(manager->_current, BathItemColor::DEFAULT);
}

// ---- The rainbow --------------------------------------------------------------------------------

class RainbowShowTest : public DanceShowsTest {
 protected:
  // The second emitter is the one that matters at the exit: it is last in the list and the only
  // one set running here.
  Rainbow data;
  Rainbow* rainbow = nullptr;
  void SetUp() override {
    DanceShowsTest::SetUp();
    for (int k = 0; k < 2; ++k) data._balloons.emplace_back(Prop("Balloon", {{"in", 1.5f}, {"idle", 2.2f}, {"out", 1.4f}}));
    data._rainbowBack = Prop("Back", {{"back_in", 1.5f}, {"back_out", 0.6f}});
    data._rainbowFront = Prop("Front", {{"front_in", 1.5f}, {"front_out", 0.6f}});
    data._particlesRainbow = {Emitter("Twinkles"), Emitter("Bubbles")};
    data._particlesRainbow[1]->main.startLifetime = {3, 3};
    // At 20 particles a second living 3 s each, up to 60 are in flight, so the exit test finds
    // plenty to cut short.
    data._particlesRainbow[1]->emission.rateOverTime = 20;
    data._particlesRainbow[1]->Play();
    data._sparkles = TestClip("twinkle", 1);
    data._background = Picture("Sky");
  }
  // Touches until the pose is taken: the pose and whether a voice came with it.
  std::pair<std::string, bool> Pose() {
    // The voice is compared straight around the touch, with no frame in between, because it starts
    // inside the call. The face is read a frame later, after the new animation has been applied.
    const int voices = Voices();
    rainbow->OnTouchCharacter();
    const bool voiced = Voices() > voices;
    Step();
    return {Face(), voiced};
  }
};

TEST_F(RainbowShowTest, TheSkyFadesInTheBalloonsRiseAndTouchesAreTakenAfterTheFirstOnePointFiveSeconds) {
  rainbow = Play(data);
  ASSERT_NE(rainbow, nullptr);
  EXPECT_EQ(rainbow->idleAnimation(), "cute_idle");
  EXPECT_EQ(rainbow->_background->color.a, 0);
  EXPECT_EQ(Sounding(data._sparkles), 1);
  Step(2);
  EXPECT_EQ(manager->_current, BathItemColor::RAINBOW);
  EXPECT_EQ(Playing(rainbow->_balloons[0].get(), 0), "in");
  EXPECT_EQ(Playing(rainbow->_rainbowFront.get(), 0), "front_in");
  EXPECT_EQ(Playing(rainbow->_rainbowBack.get(), 0), "back_in");
  EXPECT_EQ(Face(), "cute2");
  const int voices = Voices();
  // Touches in each frame of the locked entry must stay silent. No touch follows the unlocking, so
  // the one voice counted afterwards is the show's own and not an answer to a touch.
  while (Now() + kDt < T(1.55) - 1e-6) {
    rainbow->OnTouchCharacter();
    ASSERT_EQ(Voices(), voices);
    ASSERT_FALSE(rainbow->_characterTouchEnabled);
    Step();
  }
  EXPECT_FLOAT_EQ(rainbow->_background->color.a, 1);
  Step();
  EXPECT_TRUE(rainbow->_characterTouchEnabled);
  EXPECT_EQ(Voices(), voices + 1);  // a rainbow's "wow"
  EXPECT_EQ(Playing(rainbow->_balloons[0].get(), 0), "idle");
}

TEST_F(RainbowShowTest, ATouchGivesOneOfFourPosesWithItsVoiceAndNothingForOnePointFiveSeconds) {
  // The pose is drawn at random; a fixed seed makes the counts at the end of the test repeatable.
  Random::InitState(31);
  rainbow = Play(data);
  ASSERT_NE(rainbow, nullptr);
  At(T(1.6));
  // Each voice set alone in turn: only its poses are heard.
  const struct {
    std::vector<AudioClipPtr> Character::*voices;
    std::set<std::string> poses;
  } sets[] = {{&Character::_yeahs, {"ok"}}, {&Character::_waws, {"cute"}}, {&Character::_rainbows, {"dance2", "dance3"}}};
  // A full copy of the character, from which each round takes back the one voice list it needs
  // after all three have been cleared.
  const Character saved = *character;
  std::map<std::string, int> poses;
  for (const auto& set : sets) {
    character->_yeahs.clear();
    character->_waws.clear();
    character->_rainbows.clear();
    character->*(set.voices) = saved.*(set.voices);
    for (int touch = 0; touch < 12; ++touch) {
      t0 = Now();
      const auto [pose, voiced] = Pose();
      ++poses[pose];
      // Checks both directions: with only _waws filled, "cute" must be heard, while "ok", "dance2"
      // and "dance3" must be silent.
      EXPECT_EQ(voiced, set.poses.count(pose) == 1) << pose;
      ASSERT_NE(Queued(), nullptr);
      EXPECT_EQ(Queued()->Animation->Name, "cute_idle");
      // Locked for 1.5 s, every frame of it.
      while (Now() + kDt < T(1.5) - 1e-6) {
        const int now = Voices();
        rainbow->OnTouchCharacter();
        ASSERT_EQ(Voices(), now);
        ASSERT_FALSE(rainbow->_characterTouchEnabled);
        Step();
      }
      Step();
      ASSERT_TRUE(rainbow->_characterTouchEnabled);
    }
  }
  EXPECT_EQ(poses.size(), 4u);
  // Three rounds of 12 touches are 36 draws over four poses, about nine each; three is a loose
  // lower limit.
  for (const auto& [pose, n] : poses) EXPECT_GE(n, 3) << pose;
}

TEST_F(RainbowShowTest, TheExitCutsTheLastEmittersParticlesShortAndSendsTheBalloonsAway) {
  rainbow = Play(data);
  ASSERT_NE(rainbow, nullptr);
  At(T(3));
  // Without particles in flight the lifetime check below would loop over nothing and pass
  // regardless.
  ASSERT_GT(rainbow->_particlesRainbow[1]->particleCount(), 10);
  Ref<BathSaltAnimation> alive(rainbow);
  Exit();
  std::vector<Particle> flying;
  rainbow->_particlesRainbow[1]->GetParticles(flying);
  // Read before any frame has passed, so the shortening has to happen within the exit's first
  // stretch; particles with up to 3 s left would otherwise outlast the show's end.
  for (const Particle& p : flying) ASSERT_LE(p.remainingLifetime, Rainbow::kParticlesLeft + 1e-6f);
  EXPECT_FALSE(rainbow->_particlesRainbow[1]->isPlaying());
  Step();
  EXPECT_EQ(Playing(rainbow->_balloons[1].get(), 0), "out");
  At(Now() + 0.55);
  EXPECT_EQ(rainbow->_particlesRainbow[1]->particleCount(), 0);
  ASSERT_GT(FramesUntil([&] { return !alive; }, 60, kDt), 0);
  EXPECT_EQ(Face(), "idle");

  // Without emitters the exit is the same, minus the particles.
  data._particlesRainbow.clear();
  // The exit handles the last emitter specially, so an empty list is its edge case. This show is
  // also sent away at once, while its entry has hardly begun.
  rainbow = Play(data);
  ASSERT_NE(rainbow, nullptr);
  Ref<BathSaltAnimation> second(rainbow);
  Exit();
  ASSERT_GT(FramesUntil([&] { return !second; }, 60, kDt), 0);
}

// ---- The disco ----------------------------------------------------------------------------------

class DiscoShowTest : public DanceShowsTest {
 protected:
  Violet data;
  Violet* disco = nullptr;
  void SetUp() override {
    DanceShowsTest::SetUp();
    data._backLights = Prop("Lights", {{"animation", 4}});
    data._equalizer = Prop("Equalizer", {{"in", 0.8f}, {"idle", 2}, {"out", 0.5f}});
    data._colorball = Prop("Ball", {{"spinning", 1.8f}});
    data._floor = Prop("Floor", {{"random", 4}});
    data._micro = GameObject::Create("Micro")->transform();
    // The resting place. The show first moves the microphone below the view, keeping x, and then
    // raises it back to this height.
    data._micro->SetLocalPosition({-3.1f, -3.7f, 0});
    data._lights = GameObject::Create("LightBar")->transform();
    data._lights->SetLocalPosition({0.6f, 3.35f, 0});
    for (float x : {-6.0f, 6.0f, 2.0f}) {
      SkeletonAnimation* speaker = Prop("Speaker", {{"animation", 0.5f}});
      speaker->transform()->SetLocalPosition({x, -2.8f, 0});
      data._speakers.emplace_back(speaker);
    }
    // Matched to the speakers by index. The entry places a speaker at these numbers as world
    // positions, whereas the exit slides it to the same numbers converted from viewport
    // coordinates. A speaker without an entry is not moved by either.
    data._viewSpeakersPosition = {{-12, 0}, {12, 0}};  // the third speaker has none
    data._background = {Picture("Room")};
    for (float x : {0.6f, -3.6f, 4.8f}) {
      Transform* ball = GameObject::Create("DiscoBall")->transform();
      ball->SetLocalPosition({x, 3.2f, 0});
      data._balls.emplace_back(ball);
    }
    data._particles = {Emitter("Notes")};
    data._particles[0]->Play();
  }
  // World height of a point 0.3 of the view's height under its lower edge, where the microphone
  // waits before the entry and ends after the exit.
  float Below() const { return Camera::main()->ViewportToWorldPoint(Vector3{0, -0.3f, 0}).y; }
};

TEST_F(DiscoShowTest, TheSpeakersSlideInTheMicrophoneRisesAndTheCharacterDances) {
  disco = Play(data);
  ASSERT_NE(disco, nullptr);
  EXPECT_EQ(disco->idleAnimation(), "dance2");
  EXPECT_NEAR(disco->_micro->position().y, Below(), 1e-4f);
  EXPECT_NEAR(disco->_micro->position().x, -3.1f, 1e-4f);
  EXPECT_EQ(disco->_speakers[0]->transform()->position().x, -12);
  EXPECT_EQ(disco->_speakers[1]->transform()->position().x, 12);
  EXPECT_EQ(disco->_speakers[2]->transform()->position().x, 2);  // stays put
  EXPECT_EQ(manager->_current, BathItemColor::VIOLET);
  Step();
  EXPECT_EQ(Playing(disco->_equalizer.get(), 0), "in");
  EXPECT_EQ(Playing(disco->_colorball.get(), 0), "spinning");
  EXPECT_EQ(Playing(disco->_speakers[2].get(), 0), "animation");
  EXPECT_EQ(Face(), "dance2");
  // Already cleared after one frame, while the speakers and the microphone are still moving: the
  // disco does not hold the change until its entry has played out.
  EXPECT_FALSE(controller->IsChanging);
  At(T(0.85));
  EXPECT_NEAR(disco->_micro->position().y, -3.7f, 1e-4f);
  At(T(1.1));
  EXPECT_NEAR(disco->_speakers[0]->transform()->position().x, -6, 1e-4f);
  EXPECT_NEAR(disco->_speakers[1]->transform()->position().x, 6, 1e-4f);
  EXPECT_EQ(disco->_speakers[2]->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(disco->_background[0]->color.a, 1);
  EXPECT_NE(disco->handObject(), nullptr);
  // The equalizer's "in" lasts 0.8 s, so by 1.1 s it has moved on to its loop.
  EXPECT_EQ(Playing(disco->_equalizer.get(), 0), "idle");
}

TEST_F(DiscoShowTest, ATouchGivesOneOfFourDancesTheThirdOnlyQueuedAndNothingForTwoSeconds) {
  Random::InitState(12);
  disco = Play(data);
  ASSERT_NE(disco, nullptr);
  At(T(1.5));
  std::map<std::string, int> results;
  for (int touch = 0; touch < 16; ++touch) {
    t0 = Now();
    const int voices = Voices();
    // Compared with the face right after the touch, in the same frame. A dance that is set shows
    // at once, while one that is only queued leaves the face as it was.
    const std::string before = Face();
    disco->OnTouchCharacter();
    EXPECT_FALSE(disco->handEnabled());
    EXPECT_EQ(Voices(), voices + 1);  // "yeah"
    const std::string now = Face();
    if (now == before) {
      // The third dance waits behind what plays, and the disco's own dance behind it.
      ASSERT_NE(Queued(), nullptr);
      const TrackEntry* last = Queued();
      // The whole queue is searched, so the test does not depend on how many entries wait ahead of
      // dance4.
      bool sawFour = false;
      for (; last; last = last->Next()) sawFour = sawFour || last->Animation->Name == "dance4";
      EXPECT_TRUE(sawFour);
      ++results["queued dance4"];
    } else {
      EXPECT_TRUE(now == "dance3" || now == "dance5" || now == "ok") << now;
      ++results[now];
    }
    // The queue ends with the disco's own dance.
    const TrackEntry* tail = skeleton->AnimationState().GetCurrent(0);
    while (tail->Next()) tail = tail->Next();
    EXPECT_EQ(tail->Animation->Name, "dance2");
    // The first pass touches again in the very frame of the accepted touch, so the lock must be
    // set inside that call. The last pass is at 1.90 s, and the step after the loop reaches 2 s,
    // where touches are taken again.
    while (Now() + kDt < T(2) - 1e-6) {
      const int now = Voices();
      disco->OnTouchCharacter();
      ASSERT_EQ(Voices(), now);
      ASSERT_FALSE(disco->_isCharacterTouchable);
      Step();
    }
    Step();
    ASSERT_TRUE(disco->_isCharacterTouchable);
    // Puts the character back to dance2 and drops what was queued. Since no directly set dance is
    // dance2, an unchanged face at the next touch can only mean the queued one.
    skeleton->AnimationState().SetAnimation(0, "dance2", true);
    Step();
  }
  EXPECT_EQ(results.size(), 4u);
}

TEST_F(DiscoShowTest, AtTheExitTheBallsFlyUpOneAfterAnotherAndTheSpeakersSlideOffStage) {
  disco = Play(data);
  ASSERT_NE(disco, nullptr);
  At(T(2));
  Ref<BathSaltAnimation> alive(disco);
  std::vector<float> rest;
  for (const Ref<Transform>& ball : disco->_balls) rest.push_back(ball->localPosition.y);
  Exit();
  t0 = Now();
  EXPECT_FALSE(disco->_particles[0]->isPlaying());
  // -1 stands for a ball that has not moved yet; the assertion after the loop rules it out before
  // the differences are taken.
  std::vector<double> left(disco->_balls.size(), -1);
  while (Now() < T(1.5)) {
    Step();
    for (size_t k = 0; k < left.size(); ++k)
      if (left[k] < 0 && disco->_balls[k]->localPosition.y != rest[k]) left[k] = Now();
  }
  for (size_t k = 0; k < left.size(); ++k) ASSERT_GT(left[k], 0) << "ball " << k;
  for (size_t k = 1; k < left.size(); ++k) {
    // With frames of 0.05 s this means each ball leaves one or two frames after the one before it,
    // never in the same frame.
    EXPECT_GE(left[k] - left[k - 1], 0.05 - 1e-6);
    EXPECT_LE(left[k] - left[k - 1], 0.1 + 1e-6);
  }
  // The balls end 0.3 of the view's height above its upper edge, out of sight.
  const float top = Camera::main()->ViewportToWorldPoint(Vector3{0, 1.3f, 0}).y;
  At(T(1.7));
  EXPECT_NEAR(disco->_balls[0]->localPosition.y, top, 1e-3f);
  EXPECT_NEAR(disco->_speakers[0]->transform()->position().x, Camera::main()->ViewportToWorldPoint(Vector3{-12, 0, 0}).x, 1e-2f);
  EXPECT_NEAR(disco->_speakers[1]->transform()->position().x, Camera::main()->ViewportToWorldPoint(Vector3{12, 0, 0}).x, 1e-2f);
  EXPECT_EQ(disco->_speakers[2]->transform()->position().x, 2);
  EXPECT_NEAR(disco->_micro->position().y, Below(), 1e-3f);
  EXPECT_NEAR(disco->_background[0]->color.a, 0, 1e-3f);
  EXPECT_EQ(Playing(disco->_equalizer.get(), 0), "out");
  ASSERT_GT(FramesUntil([&] { return !alive; }, 60, kDt), 0);
  EXPECT_EQ(Face(), "idle");
}
}  // namespace
