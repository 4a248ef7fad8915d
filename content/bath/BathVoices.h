#pragma once
// The bathing character's ten voice sets, taken from the characters' voices (content/characters/Voices.h).

#include <vector>

#include "platform/base/AudioClip.h"

namespace BathVoices {
struct Sets {
  std::vector<AudioClipPtr> laughs, sad, scare, yeahs, surprise, ohs, disgust, rainbows, waws, glups;
};
const Sets& Get();
}  // namespace BathVoices
