#pragma once
// The one place through which the game plays audio: an effects channel for one-shots, a looping
// music channel with crossfades and fade-outs, a narration channel that plays the line of the
// profile's language, and custom channels for callers that ramp their own sounds.
// Every channel is a child object of the manager's object.

#include <optional>

#include "app/SoundParams.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ManagerSound : public Behaviour {
  COMPONENT(ManagerSound)

 public:
  static Ref<ManagerSound> _instance;

  float _volumeEffects = 1;
  float _volumeNarrations = 1;
  float _volumeMusic = 1;
  Ref<AudioSource> _effectsSource;
  Ref<AudioSource> _musicSource;
  Ref<AudioSource> _narrationSource;
  bool _musicMuted = false;

  static void MuteMusic();
  static void UnmuteMusic();
  static void PlaySound(const AudioClipPtr& clip, bool randomize = false);
  static void PlayMusic(const AudioClipPtr& clip, bool crossfade = false);
  static void PlayNarration(const AudioClipPtr& clip, bool translate = true);
  // A new channel the caller owns (and must stop and destroy).
  static AudioSource* PlaySoundCustom(const AudioClipPtr& clip, bool loop = false,
                                      std::optional<SoundParams> fadeIn = std::nullopt,
                                      std::optional<SoundParams> pitchIn = std::nullopt);
  static void StopNarration();
  static void StopMusic(bool fadeOut = false);
  static void ChangePitch(AudioSource* audioSource, float time = 1, float initValue = 0.5f, float finalValue = 1);
  static void FadeSound(AudioSource* audioSource, float time = 1, float initValue = 0.5f, float finalValue = 1);

  void Awake() override;

  // Seconds of the crossfade and of the music fade-out.
  static constexpr float kMusicFadeTime = 1.42f;

 private:
  enum class Parameter { Volume, Pitch };
  // The music's full volume now: 0 while muted. Crossfades and fade-outs aim at it, so muted
  // music stays silent through them and unmuting brings back _volumeMusic.
  float MusicVolume() const;
  AudioSource* NewChannel(const char* name);
  Routine CrossFade(AudioClipPtr clip);
  Routine FadeOutMusic();
  Routine Ramp(Ref<AudioSource> source, std::optional<SoundParams> params, Parameter parameter);
  Routine ReleaseNarration(float seconds, std::string path, AudioClipPtr clip);
};
