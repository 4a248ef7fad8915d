#include "content/lab/LabSounds.h"

#include <memory>
#include <string>

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/SoundStore.h"
#include "content/kit/sound/Synth.h"

namespace LabSounds {
namespace {
// Made when first played, and kept between runs (see Kit::Once).
using Kit::Once;

// Effects peak a little below full scale; short fades keep the ends click-free.
AudioClip Finished(Sound sound, float peak, const char* name) {
  // The level is set before the fades, so a peak inside the first 3 ms or the last 20 ms ends up
  // quieter than `peak`.
  sound.Normalize(peak).FadeIn(0.003f).FadeOut(0.02f);
  return sound.ToClip(name);
}

// Voices sit at the effects' loudness: a cheer is dense, so levelling it by its peak alone would
// make it far louder than everything around it.
AudioClip Voiced(Sound sound, const char* name) {
  sound.SetRms(kEffectRmsDb).FadeIn(0.003f).FadeOut(0.02f);
  return sound.ToClip(name);
}

// Callers vary only the pitch, 300 to 360 Hz for the cheers and 380 for the gasp, so they all
// sound like one lively group.
Voice Cheering(float pitch) {
  Voice v = Voice::Child();
  v.pitchHz = pitch;
  v.expressiveness = 1.6f;
  v.speed = 1.2f;
  return v;
}
}  // namespace

AudioClipPtr Music() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    LoopScore score = ComposeLoop({.mood = Mood::Dreamy, .rootPitch = 62, .bpm = 100, .bars = 4}, 57);
    score.lead = Instrument::MusicBox();
    Sound loop = RenderLoop(score);
    // Bubbles rise through the tune, placed so that the loop stays seamless.
    const float length = loop.seconds();
    for (int i = 0; i < 6; ++i) loop.Mix(SoundEffects::Bloop(40 + i).Gain(0.18f), length * (i + 0.3f) / 6.5f);
    loop.Trim(length);
    // Music sits under the effects and the voices.
    loop.SetRms(kMusicRmsDb);
    return loop.ToLoopClip("lab-music");
  });
}

std::vector<AudioClipPtr> Yeahs() {
  static std::vector<AudioClipPtr> clips;
  if (clips.empty()) {
    const char* words[] = {"yay!", "woo hoo!", "yeah!"};
    const float pitches[] = {330, 360, 300};
    // Each made when first played (or ahead, in the background) and kept between runs.
    for (int i = 0; i < 3; ++i)
      clips.push_back(SoundStore::Lazy(SoundStore::KeyOf("LabSounds::Yeahs/" + std::to_string(i)),
                                       [word = words[i], pitch = pitches[i], i] {
                                         return Voiced(Babble(word, 20 + i, Cheering(pitch)), "lab-yeah");
                                       },
                                       "lab-yeah"));
  }
  return clips;
}

AudioClipPtr Surprise() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound gasp = Babble("oh!", 5, Cheering(380));
    Sound rise = MakeTone({.wave = Waveform::Sine, .fromHz = 500, .toHz = 1400, .seconds = 0.35f, .amplitude = 0.4f})
                     .Envelope({0.02f, 0.1f, 0.6f, 0.15f});
    gasp.Mix(rise, 0.05f, 0.5f);
    return Voiced(std::move(gasp), "lab-surprise");
  });
}

AudioClipPtr Fanfare() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Fanfare(3), 0.85f, "lab-fanfare"); });
}

AudioClipPtr Zoom() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Whoosh(6), 0.75f, "lab-zoom"); });
}

AudioClipPtr BlowUp() {
  static AudioClipPtr clip;
  // Blown again and again, often under a cheer: a little under the other effects.
  return Once(clip, [] { return Finished(SoundEffects::Inflate(2), 0.6f, "lab-blow"); });
}

AudioClipPtr BlowExplode() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound bang = SoundEffects::Burst(4);
    bang.Mix(SoundEffects::Pop(9).Gain(0.5f), 0.02f);
    return Finished(std::move(bang), 0.89f, "lab-burst");
  });
}

AudioClipPtr Magic() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Sparkle(5), 0.75f, "lab-magic"); });
}

AudioClipPtr Spring() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Boing(3), 0.8f, "lab-spring"); });
}

AudioClipPtr RewardTune() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound tune = Jingle({72, 76, 79, 84, 79, 84, 88}, 0.13f, Instrument::Marimba());
    // The pad's 60, 64 and 67 are the tune's 72, 76 and 79 an octave lower, so both stay in one
    // chord.
    tune.Mix(Arpeggio(60, {4, 7}, 0.18f, Instrument::Pad()).Gain(0.5f));
    return Finished(std::move(tune), 0.8f, "lab-reward");
  });
}

AudioClipPtr ItemSound() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Pop(11);
    s.Mix(SoundEffects::Bloop(12).Gain(0.6f), 0.02f);
    return Finished(std::move(s), 0.7f, "lab-item");
  });
}

AudioClipPtr Bubbles() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = Sound::Silence(0.8f);
    // Starts at 0.03, 0.17, 0.31, 0.45 and 0.59 s, all inside the 0.8 s of silence laid down as
    // the base.
    for (int i = 0; i < 5; ++i) s.Mix(SoundEffects::Bloop(60 + i), 0.03f + i * 0.14f, 0.8f);
    return Finished(std::move(s), 0.6f, "lab-bubbles");
  });
}

AudioClipPtr SparkleTink() {
  static AudioClipPtr clip;
  // Every sparkle of the finger's trail that touches a wall rings one, several a second while the
  // balloon is dragged along a wall: soft, so the stream of them stays under the music, and short
  // (a music-box ping with a quicker ring-out), so each touch is answered and done within a quarter
  // of a second.
  return Once(clip, [] {
    Instrument ping = Instrument::MusicBox();
    ping.envelope.release = 0.2f;
    return Finished(PlayNote(ping, 88, 0.05f, 0.6f), 0.28f, "lab-tink");
  });
}

}  // namespace LabSounds
