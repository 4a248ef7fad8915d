#include "content/audio/BrandSounds.h"

#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/SoundStore.h"

namespace BrandSounds {
namespace {
// Each call gives a clip of its own, made when first played (or read back from the sound store).
AudioClipPtr WhenUsed(const char* recipe, const char* name, AudioClip (*make)()) {
  return SoundStore::Lazy(SoundStore::KeyOf(recipe), make, name);
}
}  // namespace

AudioClipPtr MakerJingle() {
  return WhenUsed("BrandSounds::MakerJingle", "wobblecrestyeah", [] {
    // A rising marimba arpeggio answered by a cheerful voice.
    Sound tune = Jingle({67, 71, 74, 79, 83}, 0.14f, Instrument::Marimba());
    Sound voice = Babble("wobble crest yeah!", 7, Voice::Child());
    return Sound::Concatenate({tune, voice}, 0.05f).ToClip("wobblecrestyeah");
  });
}

AudioClipPtr TransitionSwoosh() {
  return WhenUsed("BrandSounds::TransitionSwoosh", "transition", [] { return SoundEffects::Whoosh(3).ToClip("transition"); });
}

AudioClipPtr WrongAnswer() {
  return WhenUsed("BrandSounds::WrongAnswer", "wrong",
                  [] { return Jingle({52, 48}, 0.18f, Instrument::SoftSquare()).ToClip("wrong"); });
}

}  // namespace BrandSounds
