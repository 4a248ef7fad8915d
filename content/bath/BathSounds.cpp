/*
 * Mixes synthesized effects into the bath's clips, brings each result to a set level and turns it
 * into a named clip. The single clips hand Once their own static slot and a lambda that builds the
 * sound, so the work waits until a clip is first asked for. The duck squeaks instead go to the
 * sound store as recipes and share one static list.
 */
#include "content/bath/BathSounds.h"

#include <memory>
#include <mutex>

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/SoundStore.h"

namespace BathSounds {
namespace {
using Kit::Once;
}  // namespace

AudioClipPtr Music() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    LoopScore score = ComposeLoop({.mood = Mood::Playful, .rootPitch = 65, .bpm = 108, .bars = 4}, 1307);
    score.lead = Instrument::MusicBox();
    Sound loop = RenderLoop(score);
    // Music sits under the effects and the voices.
    loop.SetRms(kMusicRmsDb);
    return loop.ToLoopClip("bath-music");
  });
}

AudioClipPtr BubbleExplode() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Pop(21);
    // The second pop is quieter and starts a little after the first. Normalizing comes last
    // because adding sounds together changes the peak.
    s.Mix(SoundEffects::Pop(22).Gain(0.6f), 0.06f);
    return s.Normalize(0.8f).ToClip("bubble-explode");
  });
}

AudioClipPtr BasketBouncing() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Boing(5).Normalize(0.75f).ToClip("basket-bouncing"); });
}

AudioClipPtr WaterSplash() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Splash(8).Normalize(0.8f).ToClip("water-splash"); });
}

const std::vector<AudioClipPtr>& DucksSound() {
  static std::vector<AudioClipPtr> clips;
  // The flag lets one caller fill the list while others wait, so no thread reads it half filled.
  static std::once_flag once;
  std::call_once(once, [] {
    // One squeak, a double squeak, and a squeak with a little splash; each made when first played
    // (or ahead, in the background) and kept between runs.
    using Make = AudioClip (*)();
    // Each recipe has its own text to make its key from, since the three clips share the name
    // "duck". The lambdas capture nothing, which lets them convert to the plain function pointer
    // Make.
    const std::pair<const char*, Make> squeaks[] = {
        {"BathSounds::DucksSound/1", [] { return SoundEffects::Squeak(3).Normalize(0.45f).ToClip("duck"); }},
        {"BathSounds::DucksSound/2",
         [] {
           Sound two = SoundEffects::Squeak(11);
           two.Mix(SoundEffects::Squeak(12), 0.16f);
           return two.Normalize(0.45f).ToClip("duck");
         }},
        {"BathSounds::DucksSound/3",
         [] {
           Sound wet = SoundEffects::Squeak(19);
           wet.Mix(SoundEffects::Bloop(20).Gain(0.6f), 0.12f);
           return wet.Normalize(0.45f).ToClip("duck");
         }},
    };
    for (auto [recipe, make] : squeaks) clips.push_back(SoundStore::Lazy(SoundStore::KeyOf(recipe), make, "duck"));
  });
  return clips;
}

AudioClipPtr SnowballHit() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Thud(14);
    s.Mix(SoundEffects::Splash(15).Gain(0.4f), 0.01f);
    return s.Normalize(0.8f).ToClip("snowball-hit");
  });
}

AudioClipPtr FaceImpact() {
  static AudioClipPtr clip;
  return Once(clip, [] { return SoundEffects::Boing(9).Normalize(0.7f).ToClip("face-impact"); });
}

}  // namespace BathSounds
