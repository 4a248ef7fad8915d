#include "content/audio/BrandSounds.h"

#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Notes.h"

namespace BrandSounds {
namespace {
AudioClipPtr Share(AudioClip clip) { return std::make_shared<AudioClip>(std::move(clip)); }
}  // namespace

AudioClipPtr MakerJingle() {
  // A rising marimba arpeggio answered by a cheerful voice.
  Sound tune = Jingle({67, 71, 74, 79, 83}, 0.14f, Instrument::Marimba());
  Sound voice = Babble("wobble crest yeah!", 7, Voice::Child());
  return Share(Sound::Concatenate({tune, voice}, 0.05f).ToClip("wobblecrestyeah"));
}

AudioClipPtr TransitionSwoosh() { return Share(SoundEffects::Whoosh(3).ToClip("transition")); }

AudioClipPtr WrongAnswer() {
  return Share(Jingle({52, 48}, 0.18f, Instrument::SoftSquare()).ToClip("wrong"));
}

}  // namespace BrandSounds
