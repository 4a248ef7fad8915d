// The mixer following the channels once a device has opened the output.

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineFixture.h"
#include "platform/audio/AudioTestClips.h"

namespace {
class AudioOutputTest : public EngineTest {
 protected:
  AudioSource* NewSource(AudioClipPtr clip) {
    auto* s = GameObject::Create("Channel")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  // One frame of the game and the matching stretch of sound.
  std::vector<float> FrameWithSound(float dt) {
    engine.Step(dt);
    int frames = static_cast<int>(std::lround(dt * Mixer::kSampleRate));
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer->Mix(out.data(), frames);
    return out;
  }
  std::shared_ptr<Mixer> mixer = engine.GetSystem<AudioSystem>().OpenOutput();
};
}  // namespace

TEST_F(AudioOutputTest, PlayingChannelSoundsAtItsVolumeAndEndsWithItsClip) {
  AudioSource* s = NewSource(FlatClip(0.25f, 0.8f));
  s->volume = 0.5f;
  s->Play();
  EXPECT_EQ(mixer->activeVoiceCount(), 1);
  auto out = FrameWithSound(0.1f);
  EXPECT_FLOAT_EQ(out[0], 0.4f);
  FrameWithSound(0.1f);
  out = FrameWithSound(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(out[2 * 1000], 0.4f);  // the last 0.05 s of the clip
  EXPECT_FLOAT_EQ(out[2 * 2400], 0);
  FrameWithSound(0.1f);
  EXPECT_EQ(mixer->activeVoiceCount(), 0);
}

TEST_F(AudioOutputTest, VolumeMuteAndPitchFollowTheChannelEachFrame) {
  AudioSource* s = NewSource(FlatClip(2.0f, 0.8f));
  s->Play();
  FrameWithSound(0.1f);
  s->volume = 0.25f;
  auto out = FrameWithSound(0.1f);
  EXPECT_NEAR(out.back(), 0.2f, 1e-6);
  s->mute = true;
  out = FrameWithSound(0.1f);
  EXPECT_FLOAT_EQ(out.back(), 0);
  EXPECT_TRUE(s->isPlaying());
  s->mute = false;
  s->volume = 7;  // clamped to 1
  out = FrameWithSound(0.1f);
  EXPECT_NEAR(out.back(), 0.8f, 1e-6);
}

TEST_F(AudioOutputTest, OneShotsSoundOverTheMainClip) {
  AudioSource* s = NewSource(FlatClip(1.0f, 0.2f));
  s->loop = true;
  s->Play();
  s->PlayOneShot(FlatClip(0.05f, 0.3f));
  s->PlayOneShot(FlatClip(0.05f, 0.3f), 0.5f);
  EXPECT_EQ(mixer->activeVoiceCount(), 3);
  auto out = FrameWithSound(0.1f);
  EXPECT_NEAR(out[0], 0.2f + 0.3f + 0.15f, 1e-6);
  EXPECT_NEAR(out[2 * 2400], 0.2f, 1e-6);
  FrameWithSound(0.1f);
  EXPECT_EQ(mixer->activeVoiceCount(), 1);

  // On a channel at half volume a one-shot comes out at half its level, its own scale on top.
  s->volume = 0.5f;
  s->PlayOneShot(FlatClip(0.05f, 0.4f));
  s->PlayOneShot(FlatClip(0.05f, 0.4f), 0.5f);
  out = FrameWithSound(0.1f);
  // (The main clip's own change of volume glides over the first samples.)
  EXPECT_NEAR(out[2 * 1000], 0.5f * (0.2f + 0.4f + 0.2f), 1e-6);
  EXPECT_NEAR(out[2 * 2400], 0.5f * 0.2f, 1e-6);
}

TEST_F(AudioOutputTest, PauseSilencesAndResumeGoesOnFromThere) {
  AudioSource* s = NewSource(RampClip(1.0f));
  s->Play();
  FrameWithSound(0.1f);
  s->Pause();
  auto out = FrameWithSound(0.1f);
  EXPECT_FLOAT_EQ(out[0], 0);
  s->UnPause();
  out = FrameWithSound(0.1f);
  EXPECT_NEAR(out[0], 0.5f * 0.1f, 1e-4);
}

TEST_F(AudioOutputTest, StopAndDestroyEndTheVoicesWithAShortFade) {
  AudioSource* a = NewSource(FlatClip(1.0f, 0.5f));
  AudioSource* b = NewSource(FlatClip(1.0f, 0.5f));
  a->Play();
  b->Play();
  FrameWithSound(0.1f);
  a->Stop();
  Destroy(b->gameObject());
  auto out = FrameWithSound(0.1f);
  EXPECT_GT(out[0], 0.9f);
  EXPECT_FLOAT_EQ(out[2 * (Mixer::kSlopeFrames + 1)], 0);
  EXPECT_EQ(mixer->activeVoiceCount(), 0);
}

TEST_F(AudioOutputTest, OutputOpenedMidwayPicksUpWhereTheChannelsAre) {
  engine.GetSystem<AudioSystem>().CloseOutput();
  AudioSource* s = NewSource(RampClip(1.0f));
  s->Play();
  Frames(5, 0.1f);
  EXPECT_EQ(mixer->activeVoiceCount(), 0);
  engine.GetSystem<AudioSystem>().OpenOutput();
  EXPECT_EQ(mixer->activeVoiceCount(), 1);
  std::vector<float> out(2);
  mixer->Mix(out.data(), 1);
  EXPECT_NEAR(out[0], 0.5f * 0.5f, 1e-4);
  // Closing the output silences everything while the channel goes on counting.
  engine.GetSystem<AudioSystem>().CloseOutput();
  std::vector<float> later(2 * 1000);
  mixer->Mix(later.data(), 1000);
  EXPECT_FLOAT_EQ(later.back(), 0);
  Frames(2, 0.1f);
  EXPECT_NEAR(s->time(), 0.7f, 1e-5);
}

TEST_F(AudioOutputTest, ListenerVolumeMutesEverythingWithoutStoppingIt) {
  AudioSource* s = NewSource(FlatClip(2.0f, 0.5f));
  s->Play();
  FrameWithSound(0.1f);
  AudioListener::SetVolume(0);
  auto out = FrameWithSound(0.1f);
  EXPECT_FLOAT_EQ(out.back(), 0);
  EXPECT_TRUE(s->isPlaying());
  AudioListener::SetVolume(1);
  out = FrameWithSound(0.1f);
  EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

TEST_F(AudioOutputTest, MixerOutlivesTheEngine) {
  std::shared_ptr<Mixer> kept;
  {
    Engine other;
    kept = other.GetSystem<AudioSystem>().OpenOutput();
    auto* s = GameObject::Create("Channel")->AddComponent<AudioSource>();
    s->clip = FlatClip(1.0f, 0.5f);
    s->loop = true;
    s->Play();
    EXPECT_EQ(kept->activeVoiceCount(), 1);
  }
  std::vector<float> out(2 * 500);
  kept->Mix(out.data(), 500);
  EXPECT_FLOAT_EQ(out.back(), 0);
  kept->ReleaseFinished();
  EXPECT_EQ(kept->activeVoiceCount(), 0);
}

// A clip made when first used is made by Play and PlayOneShot on the game thread, before the mixer
// holds it; it then sounds and ends like any other.
TEST_F(AudioOutputTest, AClipMadeWhenFirstUsedIsMadeBeforeTheMixerGetsIt) {
  int mainRuns = 0, shotRuns = 0;
  AudioSource* s = NewSource(WaitingFlatClip(0.25f, 0.5f, mainRuns));
  EXPECT_FALSE(s->clip->made());
  engine.Step(0);
  EXPECT_EQ(mainRuns, 0);  // nothing reads it before it plays
  s->Play();
  EXPECT_TRUE(s->clip->made());
  EXPECT_EQ(mainRuns, 1);
  EXPECT_EQ(mixer->activeVoiceCount(), 1);
  const AudioClipPtr shot = WaitingFlatClip(0.1f, 0.2f, shotRuns);
  s->PlayOneShot(shot);
  EXPECT_TRUE(shot->made());
  EXPECT_EQ(mixer->activeVoiceCount(), 2);
  auto out = FrameWithSound(0.05f);
  EXPECT_FLOAT_EQ(out[0], 0.7f);  // both sound
  FrameWithSound(0.1f);
  EXPECT_EQ(s->oneShotCount(), 0);
  FrameWithSound(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mainRuns, 1);
  EXPECT_EQ(shotRuns, 1);
}
