/*
 * Builds short interface effects in code from preset effects, played notes, a gliding tone and a
 * babbled word. Each function hands Once its own static clip and a lambda with the recipe, so the
 * synthesis is done once and later calls share the result. Recipes with several layers mix first
 * and normalize last, so the final level applies to the sum and not to one layer.
 */
#include "content/shell/ShellSounds.h"

#include <memory>
#include <mutex>

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/Synth.h"

namespace ShellSounds {
namespace {
using Kit::Once;
}  // namespace

AudioClipPtr ButtonClick() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Tap(4).ToClip("button-click"); });
}

AudioClipPtr WinBurst() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound out = SoundEffects::Sparkle(9);
    out.Mix(SoundEffects::Success(9).Gain(0.8f), 0.05f);
    // It meets the product's own entry sound (a plop, a splash): a little under the other effects.
    return out.Normalize(0.6f).ToClip("win-burst");
  });
}

AudioClipPtr WrongMove() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    // The vibrato is changed on a local copy, so other users of the flute keep its preset.
    Instrument voice = Instrument::Flute();
    voice.vibratoHz = 6;
    voice.vibratoCents = 30;
    return Jingle({64, 60}, 0.2f, voice).Normalize(0.6f).ToClip("wrong-move");
  });
}

AudioClipPtr Stars() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Sparkle(3).Normalize(0.7f).ToClip("stars"); });
}

AudioClipPtr CoinLaunch() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    // The pitch doubles from 900 to 1800 Hz, one octave up, within 0.08 s, which makes a flick
    // rather than a note.
    Sound flick = MakeTone({.wave = Waveform::Triangle, .fromHz = 900, .toHz = 1800, .seconds = 0.08f, .amplitude = 0.5f,
                            .softness = 0.4f})
                      .Envelope({0.002f, 0.03f, 0.5f, 0.04f});
    return flick.Normalize(0.45f).ToClip("coin-launch");
  });
}

AudioClipPtr CoinArrive() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Coin(2).ToClip("coin-arrive"); });
}

AudioClipPtr CountTick() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound out = PlayNote(Instrument::Marimba(), 72, 0.1f);
    out.Mix(SoundEffects::Boing(6).Gain(0.35f));
    return out.Normalize(0.7f).ToClip("count-tick");
  });
}

AudioClipPtr CountGo() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound out = Jingle({72, 76, 79, 84}, 0.08f, Instrument::Marimba());
    out.Mix(SoundEffects::Sparkle(12).Gain(0.5f), 0.2f);
    return out.Normalize(0.8f).ToClip("count-go");
  });
}

AudioClipPtr Cheer() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound out = SoundEffects::Fanfare(5);
    // Pitch and expressiveness are set on this copy only, before Babble renders the word with it.
    Voice kid = Voice::Child();
    kid.pitchHz = 340;
    kid.expressiveness = 1.6f;
    out.Mix(Babble("yaaay!", 21, kid).Gain(0.9f), 0.45f);
    return out.Normalize(0.8f).ToClip("cheer");
  });
}

}  // namespace ShellSounds
