/*
 * Plays music, effects and narration through the sound manager and follows volumes, channels and
 * loaded clips frame by frame. The static calls act on the one live manager, which the fixture
 * creates for each test; the tests then read its sources directly. Fades advance once per frame
 * and take their first step inside the call, using the length of the previous frame. The expected
 * values therefore count one step more than the frames run since the call.
 */
#include "ProfileFixture.h"
#include "app/ManagerSound.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace {
// The length in samples is seconds times 48000, so 0.5 s gives 24000 samples; the releases tested
// below are timed by this length.
AudioClipPtr Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.1f), 48000, 1);
}

class SoundTest : public ProfileTest {
 protected:
  ManagerSound* sound = nullptr;
  void SetUp() override {
    ProfileTest::SetUp();
    sound = GameObject::Create("Sound")->AddComponent<ManagerSound>();
  }
  // A destroyed object can still be among the children until the frame ends, so those already
  // marked are left out of the count.
  int CountNamed(const std::string& name) {
    int n = 0;
    for (Transform* c : sound->transform()->children())
      if (c->gameObject()->name == name && !c->gameObject()->IsBeingDestroyed()) ++n;
    return n;
  }
};
}  // namespace

TEST_F(SoundTest, CreatesItsThreeChannelsAndStaysUnique) {
  EXPECT_EQ(ManagerSound::_instance.get(), sound);
  EXPECT_EQ(CountNamed("SourceEffects"), 1);
  EXPECT_EQ(CountNamed("SourceMusic"), 1);
  EXPECT_EQ(CountNamed("SourceNarration"), 1);
  EXPECT_TRUE(sound->_musicSource->loop);
  // A Ref turns false once its object is destroyed, so it can still be asked after the frame in
  // which the second manager goes.
  Ref<GameObject> second(GameObject::Create("Second"));
  second->AddComponent<ManagerSound>();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(ManagerSound::_instance.get(), sound);
}

TEST_F(SoundTest, PlayMusicSameClipDoesNotRestartButCrossfadeDoes) {
  auto a = Clip("A", 5);
  ManagerSound::PlayMusic(a);
  // 30 frames of 0.02 s bring the clip to about 0.6 s. A restart would put the time back near 0,
  // well below this value.
  Frames(30, 0.02f);
  float before = sound->_musicSource->time();
  EXPECT_GT(before, 0.5f);
  ManagerSound::PlayMusic(a);
  Frames(1, 0.02f);
  EXPECT_GT(sound->_musicSource->time(), before);

  // At a music volume other than 1, both channels scale with it.
  sound->_volumeMusic = 0.8f;
  // The crossfade puts a new source in _musicSource and renames the previous one, so the old
  // channel must be held before the call.
  Ref<AudioSource> old = sound->_musicSource;
  ManagerSound::PlayMusic(a, true);
  EXPECT_EQ(old->gameObject()->name, "SourceMusic_old");
  EXPECT_NE(sound->_musicSource.get(), old.get());
  EXPECT_EQ(sound->_musicSource->clip, a);
  // The first step happens in the frame of the call (the last frame took 0.02 s).
  EXPECT_NEAR(sound->_musicSource->volume, 0.8f * 0.02f / 1.42f, 0.001f);
  EXPECT_NEAR(old->volume, 0.8f * (1 - 0.02f / 1.42f), 0.001f);
  Frames(34, 0.02f);  // 35 steps, 0.70 s of the 1.42
  // 0.70 / 1.42 is about 0.493, so the new channel stands near 0.394 and the old one near 0.406.
  // The two add up to the music volume of 0.8 at each step.
  EXPECT_NEAR(sound->_musicSource->volume, 0.8f * 0.70f / 1.42f, 0.001f);
  EXPECT_NEAR(old->volume, 0.8f * (1 - 0.70f / 1.42f), 0.001f);
  Frames(35, 0.02f);  // 1.40 s: the old channel is still there, nearly silent
  ASSERT_TRUE(old);
  EXPECT_NEAR(old->volume, 0.8f * (1 - 1.40f / 1.42f), 0.001f);
  EXPECT_NEAR(sound->_musicSource->volume, 0.8f * 1.40f / 1.42f, 0.001f);
  // The 71st step reaches 1.42 s; the second frame leaves room for rounding in the sum of frame
  // times.
  Frames(2, 0.02f);  // past 1.42 s
  EXPECT_FALSE(old);
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.8f);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
}

TEST_F(SoundTest, StopMusicWithAndWithoutFade) {
  auto a = Clip("A", 5);
  ManagerSound::PlayMusic(a);
  ManagerSound::StopMusic(true);
  Frames(80, 0.02f);
  EXPECT_FALSE(sound->_musicSource->isPlaying());
  // The fade took the volume down to silence; it is put back afterwards so that the next music is
  // heard.
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 1.0f);
  ManagerSound::PlayMusic(a);  // the clip is still assigned: silence
  Frames(1);
  EXPECT_FALSE(sound->_musicSource->isPlaying());

  // A stop without fade also makes the manager forget the clip, so asking for the same one starts
  // it again instead of being taken as already playing.
  ManagerSound::StopMusic(false);
  ManagerSound::PlayMusic(a);
  Frames(1);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
}

TEST_F(SoundTest, MutedMusicStaysSilentThroughCrossfadesAndFadeOuts) {
  // A value other than 1 shows that unmuting restores the music volume that was set, not full
  // volume.
  sound->_volumeMusic = 0.8f;
  ManagerSound::PlayMusic(Clip("A", 5));
  ManagerSound::MuteMusic();
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.0f);
  Ref<AudioSource> old = sound->_musicSource;
  ManagerSound::PlayMusic(Clip("B", 5), true);
  // The check stands before the step, so frame 0 sees the volumes straight after the call, when
  // the first fade step has been taken. 80 frames make 1.6 s, past the end of the 1.42 s
  // crossfade.
  for (int frame = 0; frame < 80; ++frame) {
    EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.0f) << "frame " << frame;
    if (old) {
      EXPECT_FLOAT_EQ(old->volume, 0.0f) << "frame " << frame;
    }
    Frames(1, 0.02f);
  }
  EXPECT_FALSE(old);
  EXPECT_TRUE(sound->_musicMuted);
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.0f);
  // Muting silences the music without stopping it: the new clip has been running all along and is
  // heard as soon as the volume returns.
  EXPECT_TRUE(sound->_musicSource->isPlaying());
  ManagerSound::UnmuteMusic();
  EXPECT_FALSE(sound->_musicMuted);
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.8f);

  // A fade-out while muted ends silent too, and unmuting afterwards restores the music volume.
  ManagerSound::MuteMusic();
  ManagerSound::StopMusic(true);
  Frames(80, 0.02f);
  EXPECT_FALSE(sound->_musicSource->isPlaying());
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.0f);
  ManagerSound::UnmuteMusic();
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 0.8f);
}

TEST_F(SoundTest, UnmutingDuringACrossfadeRisesToTheMusicVolume) {
  ManagerSound::PlayMusic(Clip("A", 5));
  ManagerSound::MuteMusic();
  ManagerSound::PlayMusic(Clip("B", 5), true);
  // 0.4 s into the crossfade. The 60 frames after unmuting bring it to 1.6 s, so the fade has
  // ended and must have aimed at the unmuted volume.
  Frames(20, 0.02f);
  ManagerSound::UnmuteMusic();
  Frames(60, 0.02f);
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 1.0f);
}

TEST_F(SoundTest, RandomisedEffectsGetTheirOwnChannels) {
  auto c = Clip("pop", 0.5f);
  // Pitch belongs to the source, so two effects with random pitches that sound together need a
  // source each.
  ManagerSound::PlaySound(c, true);
  ManagerSound::PlaySound(c, true);
  EXPECT_EQ(CountNamed("AudioSource"), 2);
  for (Transform* t : sound->transform()->children())
    if (t->gameObject()->name == "AudioSource") {
      auto* s = t->gameObject()->GetComponent<AudioSource>();
      EXPECT_GE(s->pitch, 0.9f);
      EXPECT_LE(s->pitch, 1.1f);
    }
  // 0.48 s, then 0.52 s: the channels go after the clip's own 0.5 s, whatever their pitch. At
  // pitch 1.1 the sound ends at about 0.45 s, yet its channel is still counted here.
  Frames(24, 0.02f);
  EXPECT_EQ(CountNamed("AudioSource"), 2);
  Frames(2, 0.02f);
  EXPECT_EQ(CountNamed("AudioSource"), 0);
  // Without the random pitch the effect is a one-shot on the shared effects channel and needs no
  // source of its own.
  ManagerSound::PlaySound(c);
  EXPECT_EQ(sound->_effectsSource->oneShotCount(), 1);
}

TEST_F(SoundTest, NarrationOfTheProfileLanguageIsLoadedAndReleased) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo->Language = "de";
  auto line = Clip("intro", 1);
  int loads = 0;
  // The path is made of the profile's language and the clip's name. The counter shows that the
  // second pass loads the line afresh after its release.
  Resources::AddFactory<AudioClip>("Narrations/de/intro", [&] {
    ++loads;
    return Clip("intro", 1);
  });
  // Released after the line's length in real time, whatever the time scale.
  for (float scale : {1.0f, 0.5f}) {
    // At scale 0.5 the 51 frames are only 0.51 s of game time; a release timed by that clock would
    // leave the line loaded at the second check.
    Time::SetTimeScale(scale);
    ManagerSound::PlayNarration(line);
    EXPECT_TRUE(sound->_narrationSource->isPlaying());
    EXPECT_NE(sound->_narrationSource->clip, line);  // the German line, not the argument
    EXPECT_TRUE(Resources::IsLoaded("Narrations/de/intro"));
    Frames(49, 0.02f);  // 0.98 s
    EXPECT_TRUE(Resources::IsLoaded("Narrations/de/intro")) << "scale " << scale;
    Frames(2, 0.02f);  // 1.02 s
    EXPECT_FALSE(Resources::IsLoaded("Narrations/de/intro")) << "scale " << scale;
  }
  Time::SetTimeScale(1);
  EXPECT_EQ(loads, 2);

  // A missing line leaves what is playing alone.
  ManagerSound::PlayNarration(line);
  log.Clear();
  // No resource has this name, so the lookup fails before the channel is touched.
  ManagerSound::PlayNarration(Clip("nothing", 1));
  EXPECT_EQ(log.texts(LogLevel::Warning), (std::vector<std::string>{"Narration not found!"}));
  EXPECT_TRUE(sound->_narrationSource->isPlaying());
  ManagerSound::StopNarration();
  EXPECT_FALSE(sound->_narrationSource->isPlaying());
  // With false the language lookup is skipped and the given clip itself is played.
  ManagerSound::PlayNarration(line, false);
  EXPECT_EQ(sound->_narrationSource->clip, line);
}

TEST_F(SoundTest, FadeWithDefaultsEndsAtExactlyOne) {
  auto* s = ManagerSound::PlaySoundCustom(Clip("hum", 3), true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name, "CustomAudioSource");
  EXPECT_TRUE(s->loop);
  Frames(1, 0.02f);  // the call comes inside a frame, as in the game
  ManagerSound::FadeSound(s);
  // The default fade runs from 0.5 to 1 in one second, which is 0.01 for a frame of 0.02 s. One
  // step gives 0.51, 26 steps give 0.76, and the 56 steps at the end would pass 1, so the value
  // must be held there.
  EXPECT_NEAR(s->volume, 0.51f, 1e-4f);  // the first step is taken at once
  Frames(25, 0.02f);
  EXPECT_NEAR(s->volume, 0.76f, 0.02f);
  Frames(30, 0.02f);
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
}

TEST_F(SoundTest, CustomChannelRampsItsVolumeAndPitch) {
  // Each SoundParams gives start, end and seconds. 30 frames make 0.6 s, past both ramps of 0.5 s,
  // so the exact end values must have been reached.
  auto* s = ManagerSound::PlaySoundCustom(Clip("hum", 3), false, SoundParams{0, 0.8f, 0.5f}, SoundParams{1, 2, 0.5f});
  Frames(30, 0.02f);
  EXPECT_FLOAT_EQ(s->volume, 0.8f);
  EXPECT_FLOAT_EQ(s->pitch, 2.0f);
  // Without parameters the channel takes the general effects volume and normal pitch.
  auto* plain = ManagerSound::PlaySoundCustom(Clip("hum", 3));
  EXPECT_FLOAT_EQ(plain->volume, sound->_volumeEffects);
  EXPECT_FLOAT_EQ(plain->pitch, 1.0f);
}
