/*
 * Static calls act on the one live manager and do nothing when there is none, so callers need no
 * check of their own. Plain one-shots, direct music changes and narration go to the sources built
 * in Awake; changes spread over several frames run as routines on the manager. The fades hold the
 * source they began with, because a crossfade puts a new one into _musicSource. They measure the
 * music's volume against MusicVolume, so muting also holds in the middle of a fade.
 */
#include "app/ManagerSound.h"

#include "app/ManagerUser.h"
#include "app/wobblecrest/Routines.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

Ref<ManagerSound> ManagerSound::_instance;

namespace {
ManagerSound* Live() { return ManagerSound::_instance.get(); }
}  // namespace

void ManagerSound::Awake() {
  if (_instance && _instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
  _effectsSource = NewChannel("SourceEffects");
  _effectsSource->volume = _volumeEffects;
  _musicSource = NewChannel("SourceMusic");
  _musicSource->loop = true;
  _musicSource->volume = _volumeMusic;
  _narrationSource = NewChannel("SourceNarration");
  _narrationSource->volume = _volumeNarrations;
}

AudioSource* ManagerSound::NewChannel(const char* name) {
  GameObject* go = GameObject::Create(name, transform());
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  return source;
}

float ManagerSound::MusicVolume() const { return _musicMuted ? 0.0f : _volumeMusic; }

void ManagerSound::MuteMusic() {
  ManagerSound* m = Live();
  if (!m) return;
  // The flag is needed besides the volume: a running fade sets the volume anew each frame from
  // MusicVolume and would undo a bare zero.
  m->_musicMuted = true;
  if (m->_musicSource) m->_musicSource->volume = 0;
}

void ManagerSound::UnmuteMusic() {
  ManagerSound* m = Live();
  if (!m) return;
  m->_musicMuted = false;
  if (m->_musicSource) m->_musicSource->volume = m->_volumeMusic;
}

void ManagerSound::PlaySound(const AudioClipPtr& clip, bool randomize) {
  ManagerSound* m = Live();
  if (!m || !clip) return;
  if (!randomize) {
    if (m->_effectsSource) m->_effectsSource->PlayOneShot(clip);
    return;
  }
  // Pitch belongs to the source, so a varied sound gets one of its own; changing the shared
  // effects source would also alter the sounds that follow.
  AudioSource* source = m->NewChannel("AudioSource");
  source->volume = m->_volumeEffects;
  source->pitch = Random::Range(0.9f, 1.1f);
  source->PlayOneShot(clip);
  // The nominal length: at a pitch below 1 the tail is cut.
  Destroy(source->gameObject(), clip->length());
}

void ManagerSound::PlayMusic(const AudioClipPtr& clip, bool crossfade) {
  ManagerSound* m = Live();
  if (!m) return;
  if (crossfade) {
    m->StartRoutine(m->CrossFade(clip));
    return;
  }
  // Asking for the clip already set leaves it as it is instead of starting it over. The crossfade
  // above makes no such check.
  if (!m->_musicSource || m->_musicSource->clip == clip) return;
  m->_musicSource->clip = clip;
  m->_musicSource->Play();
}

Routine ManagerSound::CrossFade(AudioClipPtr clip) {
  Ref<AudioSource> outgoing = _musicSource;
  if (outgoing) outgoing->gameObject()->name = "SourceMusic_old";
  AudioSource* incoming = NewChannel("SourceMusic");
  // The new source takes over the field before the fade begins, so a mute or a direct stop during
  // the fade acts on the incoming music. The old one is left to this routine, which destroys it at
  // the end.
  _musicSource = incoming;
  incoming->volume = 0;
  incoming->clip = clip;
  incoming->loop = true;
  incoming->Play();
  Ref<AudioSource> in(incoming);
  float t = 0;
  // t is the share of the fade done, not seconds: a frame of 0.142 s adds 0.1. With full at 1 and
  // k at 0.25, the old music is at 0.75 and the new at 0.25.
  do {
    t += Time::deltaTime() / kMusicFadeTime;
    float k = Mathf::Clamp01(t);
    // Read every frame: muting or unmuting during the crossfade takes effect at once.
    const float full = MusicVolume();
    if (outgoing) outgoing->volume = Mathf::Lerp(full, 0, k);
    if (in) in->volume = Mathf::Lerp(0, full, k);
    co_await NextFrame();
  } while (t < 1);
  if (outgoing) Destroy(outgoing->gameObject());
}

void ManagerSound::StopMusic(bool fadeOut) {
  ManagerSound* m = Live();
  if (!m || !m->_musicSource) return;
  if (fadeOut) {
    m->StartRoutine(m->FadeOutMusic());
    return;
  }
  m->_musicSource->Stop();
  // PlayMusic skips a clip that is already set, so without this the same music could not be
  // started again after a stop.
  m->_musicSource->clip = nullptr;
}

Routine ManagerSound::FadeOutMusic() {
  Ref<AudioSource> music = _musicSource;
  float t = 0;
  do {
    t += Time::deltaTime() / kMusicFadeTime;
    if (music) music->volume = Mathf::Lerp(MusicVolume(), 0, Mathf::Clamp01(t));
    co_await NextFrame();
  } while (t < 1);
  if (music) {
    music->Stop();
    // The stopped source gets its normal level back, or 0 while muted; otherwise music played on
    // it next would be silent.
    music->volume = MusicVolume();
  }
}

void ManagerSound::PlayNarration(const AudioClipPtr& clip, bool translate) {
  ManagerSound* m = Live();
  if (!m || !clip || !m->_narrationSource) return;
  if (!translate) {
    m->_narrationSource->clip = clip;
    m->_narrationSource->Play();
    return;
  }
  std::string language = ManagerUser::UserInfo ? ManagerUser::UserInfo->language() : std::string();
  // The clip given serves only for its name: "intro" with language "es" loads
  // "Narrations/es/intro". If that is not found, the channel is left as it was.
  std::string path = "Narrations/" + language + "/" + clip->name();
  AudioClipPtr line = Resources::Load<AudioClip>(path);
  if (!line) {
    Log::Warning("Narration not found!");
    return;
  }
  m->_narrationSource->clip = line;
  m->_narrationSource->Play();
  m->StartRoutine(m->ReleaseNarration(line->length(), path, line));
}

Routine ManagerSound::ReleaseNarration(float seconds, std::string path, AudioClipPtr clip) {
  co_await WaitRealtime(seconds);
  Resources::Release(path);
  // Once it has been spoken the line is dropped from the channel too, so only the line being
  // spoken stays in memory.
  if (_narrationSource && _narrationSource->clip == clip && !_narrationSource->isPlaying())
    _narrationSource->clip = nullptr;
}

AudioSource* ManagerSound::PlaySoundCustom(const AudioClipPtr& clip, bool loop, std::optional<SoundParams> fadeIn,
                                           std::optional<SoundParams> pitchIn) {
  ManagerSound* m = Live();
  if (!m) return nullptr;
  AudioSource* source = m->NewChannel("CustomAudioSource");
  if (fadeIn) m->StartRoutine(m->Ramp(source, fadeIn, Parameter::Volume));
  else source->volume = m->_volumeEffects;
  if (pitchIn) m->StartRoutine(m->Ramp(source, pitchIn, Parameter::Pitch));
  else source->pitch = 1;
  source->clip = clip;
  source->loop = loop;
  source->Play();
  return source;
}

void ManagerSound::StopNarration() {
  ManagerSound* m = Live();
  if (m && m->_narrationSource) m->_narrationSource->Stop();
}

void ManagerSound::ChangePitch(AudioSource* audioSource, float time, float initValue, float finalValue) {
  ManagerSound* m = Live();
  if (m && audioSource) m->StartRoutine(m->Ramp(audioSource, SoundParams{initValue, finalValue, time}, Parameter::Pitch));
}

void ManagerSound::FadeSound(AudioSource* audioSource, float time, float initValue, float finalValue) {
  ManagerSound* m = Live();
  if (m && audioSource) m->StartRoutine(m->Ramp(audioSource, SoundParams{initValue, finalValue, time}, Parameter::Volume));
}

// Volume and pitch share this loop. From 0.5 to 1 over 2 seconds, frames of 0.5 s give 0.625,
// 0.75, 0.875 and 1. Once the source is gone the steps do nothing.
Routine ManagerSound::Ramp(Ref<AudioSource> source, std::optional<SoundParams> params, Parameter parameter) {
  SoundParams p = params.value_or(SoundParams{});
  auto apply = [&](float v) {
    if (!source) return;
    if (parameter == Parameter::Volume) source->volume = v;
    else source->pitch = v;
  };
  float t = 0;
  do {
    // A Time of zero or less counts as the whole ramp, which avoids dividing by zero and reaches
    // FinalValue in the first step.
    t += p.Time > 0 ? Time::deltaTime() / p.Time : 1.0f;
    apply(Mathf::Lerp(p.InitialValue, p.FinalValue, Mathf::Clamp01(t)));
    co_await NextFrame();
  } while (t < 1);
  apply(p.FinalValue);
  co_await NextFrame();
}
