/*
 * Fetches ten voice sets by name on the first call to Get and returns the same filled struct from
 * then on.
 */
#include "content/bath/BathVoices.h"

#include <mutex>

#include "content/characters/Voices.h"

namespace BathVoices {
const Sets& Get() {
  static Sets sets;
  static std::once_flag once;
  // Callers arriving during the first fill wait here, so a half-filled struct is never returned.
  std::call_once(once, [] {
    sets.laughs = Voices::Set("laughs");
    sets.sad = Voices::Set("sad");
    sets.scare = Voices::Set("scare");
    sets.yeahs = Voices::Set("yeahs");
    sets.surprise = Voices::Set("surprise");
    sets.ohs = Voices::Set("ohs");
    sets.disgust = Voices::Set("disgust");
    sets.rainbows = Voices::Set("rainbows");
    sets.waws = Voices::Set("waws");
    sets.glups = Voices::Set("glups");
  });
  return sets;
}
}  // namespace BathVoices
