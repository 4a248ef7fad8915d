/*
 * Steps the engine by chosen frame lengths and checks how an AudioSource counts its clip: whether
 * it plays, where it stands and how many one-shots are left. No test here opens a sound output, so
 * playback is judged from the channel's own state and not from samples. The position grows by
 * frame time times pitch, which is why most expectations are frame counts or sums worked out from
 * clip length, step and pitch. The remaining tests cover warnings, enabling and destroying,
 * copying, clips loaded by path and the listener volume.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioTestClips.h"

namespace {
class AudioSourceTest : public EngineTest {
 protected:
  // The clip is assigned only after the component was added to an active object, so there is
  // nothing to start on that first enable. Tests of playOnAwake build their object inactive
  // instead and activate it once the clip is set.
  AudioSource* NewSource(AudioClipPtr clip = nullptr, std::string name = "Channel") {
    GameObject* go = GameObject::Create(std::move(name));
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  // Frames stepped until the source stops playing, at most `limit`.
  int FramesUntilSilent(AudioSource* s, float dt, int limit = 1000) {
    // Counts from 1 and steps before it looks, so a source that is already silent also gives 1.
    // The limit turns a sound that never ends into -1, a failed comparison instead of a hanging
    // test.
    for (int n = 1; n <= limit; ++n) {
      engine.Step(dt);
      if (!s->isPlaying()) return n;
    }
    return -1;
  }
};

// Plays its channel from Update on the chosen frame.
class PlayOnFrame : public Behaviour {
  COMPONENT(PlayOnFrame)

 public:
  Ref<AudioSource> source;
  int frame = 0;
  // Calls Play in the middle of a frame, which a test body cannot do because it only runs between
  // steps.
  void Update() override {
    if (Time::frameCount() == frame) source->Play();
  }
};
}  // namespace

// The expected count is length / (dt * pitch), rounded up: 1 s at 0.1 s and pitch 2 gives 5, and
// 0.3 s at a 1 s frame gives 1. The counts are exact, so rounding in the summed steps may not cost
// an extra frame.
TEST_F(AudioSourceTest, ChannelStopsByItselfAtItsClipsEnd) {
  struct Case {
    float length, dt, pitch;
    int frames;  // frame on which isPlaying turns false
  } cases[] = {
      {1.0f, 0.1f, 1.0f, 10}, {1.0f, 0.25f, 1.0f, 4}, {0.5f, 0.02f, 1.0f, 25},
      {1.0f, 0.1f, 2.0f, 5},  // pitch 2 halves the playing time
      {1.0f, 0.1f, 0.5f, 20}, {0.3f, 1.0f, 1.0f, 1},   // a long frame passes the whole clip
  };
  for (const Case& c : cases) {
    AudioSource* s = NewSource(SineClip(c.length));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilSilent(s, c.dt), c.frames) << c.length << " s at dt " << c.dt << " pitch " << c.pitch;
    // Reaching the end also rewinds the channel.
    EXPECT_FLOAT_EQ(s->time(), 0);
    Destroy(s->gameObject());
    // A step of no length lets the destruction take effect without moving any time, so the next
    // case starts without this channel.
    engine.Step(0);
  }
}

// 4 * 0.1 * 1.5 = 0.6, then 2 * 0.1 * 0.5 = 0.1 more gives 0.7. The 2 s clip is long enough not to
// end on the way.
TEST_F(AudioSourceTest, PositionFollowsFrameTimeTimesPitch) {
  AudioSource* s = NewSource(SineClip(2.0f));
  s->pitch = 1.5f;
  s->Play();
  Frames(4, 0.1f);
  EXPECT_NEAR(s->time(), 0.6f, 1e-5);
  s->pitch = 0.5f;  // takes effect from the next frame on
  Frames(2, 0.1f);
  EXPECT_NEAR(s->time(), 0.7f, 1e-5);
  s->pitch = -1;  // negative counts as stopped in place
  Frames(3, 0.1f);
  EXPECT_NEAR(s->time(), 0.7f, 1e-5);
  EXPECT_TRUE(s->isPlaying());
}

// A pitch or a seek that is not a number holds the position where it was, so the clip still ends
// once the pitch is good again.
TEST_F(AudioSourceTest, NotANumberPitchOrTimeLeavesAPositionThatStillEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioSource* s = NewSource(SineClip(1.0f));
  s->Play();
  Frames(2, 0.1f);
  s->pitch = nan;
  Frames(3, 0.1f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5);
  // The bad seek goes to the start and does not stay at 0.2, so the whole second lies ahead again
  // and takes ten frames at pitch 1.
  s->SetTime(nan);
  EXPECT_FLOAT_EQ(s->time(), 0);
  s->pitch = 1;
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 10);
}

TEST_F(AudioSourceTest, PlayFromUpdateCountsFromThatFrame) {
  // Started in the Update of frame 3: a 0.5 s clip at 0.1 s frames is heard for exactly five frames.
  AudioSource* s = NewSource(SineClip(0.5f));
  auto* player = s->gameObject()->AddComponent<PlayOnFrame>();
  player->source = s;
  player->frame = 3;
  std::vector<bool> playing;
  // Index i holds the state after frame i + 1. The frame that calls Play uses up none of the clip:
  // after frames 3 to 7 the position is 0, 0.1, 0.2, 0.3 and 0.4, and frame 8 reaches 0.5 and ends
  // it.
  for (int i = 0; i < 10; ++i) {
    engine.Step(0.1f);
    playing.push_back(s->isPlaying());
  }
  EXPECT_EQ(playing, (std::vector<bool>{false, false, true, true, true, true, true, false, false, false}));
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->loop = true;
  s->Play();
  // 4 * 0.3 = 1.2 s, which wraps to 0.2; the overshoot is kept and not cut to 0.
  Frames(4, 0.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-5);
  Frames(10, 0.3f);  // 4.2 s in all
  EXPECT_NEAR(s->time(), 0.2f, 1e-4);
  // Turning the loop off lets it end at the next pass of the clip's end.
  s->loop = false;
  // From 0.2 the steps reach 0.5, 0.8 and 1.1, so the third passes the end.
  EXPECT_EQ(FramesUntilSilent(s, 0.3f), 3);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->Play();
  Frames(3, 0.1f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // Two seconds of frames, twice the clip's length: if a paused channel went on counting, it would
  // have ended here.
  Frames(20, 0.1f);
  EXPECT_NEAR(s->time(), 0.3f, 1e-5);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  Frames(2, 0.1f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-5);
  // The rest of the clip: five more frames.
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 5);
  // UnPause on a channel that is not paused does nothing.
  s->UnPause();
  // The clip has ended by now, so UnPause must not start it again.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayAndPauseAtOnceThenResumeStartsFromTheBeginning) {
  // How a looping sponge sound is prepared: played and paused in the same frame, resumed later.
  AudioSource* s = NewSource(SineClip(1.0f));
  s->loop = true;
  s->Play();
  s->Pause();
  Frames(5, 0.1f);
  // The pause came before any frame had counted, so the position is still exactly 0.
  EXPECT_FLOAT_EQ(s->time(), 0);
  s->UnPause();
  Frames(2, 0.1f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->Play();
  Frames(5, 0.1f);
  // Play on a channel that is already playing rewinds at once, without waiting for a frame.
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0);
  Frames(2, 0.1f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  Frames(3, 0.1f);
  EXPECT_FLOAT_EQ(s->time(), 0);
  // Play on a paused channel starts over too.
  s->Play();
  Frames(3, 0.1f);
  s->Pause();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, SetTimeSeeksAndIsKeptForTheNextPlay) {
  AudioSource* s = NewSource(SineClip(1.0f));
  // A seek on a stopped channel sets where the next Play begins, unlike Play during playback,
  // which starts over. From 0.6 the remaining 0.4 s takes four frames.
  s->SetTime(0.6f);
  EXPECT_NEAR(s->time(), 0.6f, 1e-6);
  s->Play();
  EXPECT_NEAR(s->time(), 0.6f, 1e-6);
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 4);

  // The clip ran to its end above and was rewound, so this Play starts from 0 and the earlier seek
  // no longer counts.
  s->Play();
  Frames(2, 0.1f);
  s->SetTime(0.9f);
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 1);
  // Past the end is clamped into the clip; negative to the start.
  s->SetTime(5);
  // The clamp stops short of the length, so the position stays inside the clip.
  EXPECT_LT(s->time(), 1.0f);
  EXPECT_GT(s->time(), 0.99f);
  s->SetTime(-3);
  EXPECT_FLOAT_EQ(s->time(), 0);
}

// The first shot runs from 0.2 to 0.7 s and the second from 0.4 to 0.9 s, so the count goes 2, 1,
// 0 at frames 4, 7 and 9. The second shot's volume scale does not change how long it lasts.
TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
  AudioSource* s = NewSource(SineClip(2.0f));
  s->loop = true;
  s->Play();
  Frames(2, 0.1f);
  auto shot = SineClip(0.5f, 900);
  s->PlayOneShot(shot);
  Frames(2, 0.1f);
  s->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  Frames(3, 0.1f);  // the first one-shot has played its 0.5 s
  EXPECT_EQ(s->oneShotCount(), 1);
  Frames(2, 0.1f);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.9f, 1e-5);
}

TEST_F(AudioSourceTest, OneShotsAloneMakeTheChannelPlayAndFollowItsPitch) {
  AudioSource* s = NewSource();
  auto shot = SineClip(0.4f);
  s->pitch = 2;
  s->PlayOneShot(shot);
  s->PlayOneShot(shot);
  EXPECT_TRUE(s->isPlaying());
  // At pitch 2 each frame covers 0.2 s of the clip, so 0.4 s takes two frames. Both shots began
  // together and end together.
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 2);
  // Pause holds them; Stop drops them.
  s->PlayOneShot(shot);
  s->Pause();
  Frames(10, 0.1f);
  EXPECT_EQ(s->oneShotCount(), 1);
  s->Stop();
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, EmptyOrMissingClipWarnsAndPlaysNothing) {
  // A clip object without samples has length 0. Play and PlayOneShot both turn it away, so it adds
  // no one-shot.
  auto empty = std::make_shared<AudioClip>("silence", std::vector<float>{});
  EXPECT_FLOAT_EQ(empty->length(), 0);
  AudioSource* s = NewSource(empty, "Narration");
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play: the clip silence on \"Narration\" is empty"));
  s->PlayOneShot(empty);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  Frames(3, 0.1f);
  EXPECT_FALSE(s->isPlaying());

  s->clip = nullptr;
  s->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play: \"Narration\" has no clip"));
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.PlayOneShot: no clip given to \"Narration\""));
  EXPECT_FALSE(s->isPlaying());
}

// Play on an inactive object is refused with a warning that names the object.
TEST_F(AudioSourceTest, AnInactiveChannelDoesNotPlay) {
  AudioSource* s = NewSource(SineClip(1.0f), "Off");
  s->gameObject()->SetActive(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play: cannot play on \"Off\", which is not active and enabled"));
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEachEnable) {
  GameObject* go = GameObject::Create("Music");
  // Activation starts the sound at once, so clip and loop have to be set while the object is still
  // inactive. playOnAwake is left alone here and is on by default.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = SineClip(1.0f);
  s->loop = true;
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(3, 0.1f);
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Disabling just the component stops it as well, with the object still active.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());

  // Without playOnAwake it stays quiet.
  GameObject* other = GameObject::Create("Quiet");
  other->SetActive(false);
  auto* q = other->AddComponent<AudioSource>();
  q->clip = SineClip(1.0f);
  q->playOnAwake = false;
  other->SetActive(true);
  EXPECT_FALSE(q->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipWhilePlayingStopsIt) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->Play();
  Frames(1, 0.1f);
  // The swap is noticed by the time the next frame is done, and the new clip does not start by
  // itself. Played afresh, its 3 s take six frames of 0.5 s.
  s->clip = SineClip(3.0f);
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_EQ(FramesUntilSilent(s, 0.5f), 6);
}

TEST_F(AudioSourceTest, DestroyedChannelLeavesTheSystem) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->Play();
  auto& system = engine.GetSystem<AudioSystem>();
  EXPECT_EQ(system.sources().size(), 1u);
  // The checks fall at 0.2 s and 0.4 s, on either side of the 0.3 s delay, so rounding at the
  // exact moment does not matter.
  Destroy(s->gameObject(), 0.3f);
  Frames(2, 0.1f);
  EXPECT_EQ(system.sources().size(), 1u);
  Frames(2, 0.1f);
  EXPECT_TRUE(system.sources().empty());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
  AudioSource* s = NewSource(SineClip(1.0f));
  s->volume = 0.25f;
  s->pitch = 1.2f;
  s->loop = true;
  s->mute = true;
  // With this on, the copy could start by itself when enabled, and the check that playback is not
  // copied would prove nothing.
  s->playOnAwake = false;
  s->Play();
  Frames(2, 0.1f);
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_FLOAT_EQ(c->volume, 0.25f);
  EXPECT_FLOAT_EQ(c->pitch, 1.2f);
  EXPECT_TRUE(c->loop);
  EXPECT_TRUE(c->mute);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->time(), 0);
}

TEST_F(AudioSourceTest, SoundKeepsRealTimeWhenGameTimeIsScaled) {
  // A narration's length in real seconds is how long it is heard, whatever the time scale.
  AudioSource* s = NewSource(SineClip(1.0f));
  Time::SetTimeScale(0.25f);
  s->Play();
  // The clip takes the same ten frames at scale 0.25 and at scale 0, because the channel counts
  // the unscaled step.
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 10);
  Time::SetTimeScale(0);
  s->Play();
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 10);
}

TEST_F(AudioSourceTest, ClipLoadedByPathKeepsPlayingAfterItsRelease) {
  int made = 0;
  Resources::AddFactory<AudioClip>("Narrations/en/hello", [&made] {
    ++made;
    return SineClip(0.5f, 300, 1, 48000, "hello");
  });
  AudioSource* s = NewSource();
  s->clip = Resources::Load<AudioClip>("Narrations/en/hello");
  ASSERT_TRUE(s->clip);
  s->Play();
  Frames(2, 0.1f);
  // Release drops only the cache's hold. The source still shares the clip, and the remaining 0.3 s
  // plays out in three frames.
  Resources::Release("Narrations/en/hello");
  EXPECT_FALSE(Resources::IsLoaded("Narrations/en/hello"));
  EXPECT_EQ(FramesUntilSilent(s, 0.1f), 3);
  // The weak pointer shows that the source held the last reference: once its clip is cleared,
  // nothing keeps the clip alive. The next Load therefore has to run the factory a second time.
  std::weak_ptr<AudioClip> held = s->clip;
  s->clip = nullptr;
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(Resources::Load<AudioClip>("Narrations/en/hello"));
  EXPECT_EQ(made, 2);
}

TEST_F(AudioSourceTest, ListenerVolumeIsPerEngineAndClamped) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::SetVolume(0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  AudioListener::SetVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::SetVolume(0.4f);
  {
    // The static listener calls act on the current engine. The inner one takes over with its own
    // default of 1, and leaving the scope brings back the outer engine with its 0.4.
    Engine other;
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  }
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
}
