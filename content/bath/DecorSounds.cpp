/*
 * Builds the decor's touch sounds from a pair of marimba notes and two ready-made effects. Each
 * accessor keeps its clip in a static slot through Once, and Finished sets the level and the fades
 * before the sound becomes a clip.
 */
#include "content/bath/DecorSounds.h"

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Notes.h"

namespace DecorSounds {
namespace {
using Kit::Once;

// Effects peak a little below full scale; short fades keep the ends click-free.
AudioClip Finished(Sound sound, float peak, const char* name) {
  // The fades follow Normalize, so they shape the ends of the levelled sound. The one at the start
  // is much shorter, which keeps the touch sounding immediate.
  sound.Normalize(peak).FadeIn(0.003f).FadeOut(0.02f);
  return sound.ToClip(name);
}
}  // namespace

AudioClipPtr BottleTink() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound tink = PlayNote(Instrument::Marimba(), 84, 0.06f, 0.7f);
    tink.Mix(PlayNote(Instrument::Marimba(), 91, 0.06f, 0.5f), 0.08f);
    return Finished(tink, 0.45f, "decor-tink");
  });
}

AudioClipPtr PlantRustle() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Bloop(41), 0.45f, "decor-rustle"); });
}

AudioClipPtr WindowSwish() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Whoosh(43).Gain(0.6f), 0.4f, "decor-swish"); });
}

}  // namespace DecorSounds
