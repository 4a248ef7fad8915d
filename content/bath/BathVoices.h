#pragma once
// The bathing character's ten voice sets, as the character's voices give them.

#include <vector>

#include "platform/base/AudioClip.h"

namespace BathVoices {
struct Sets {
  std::vector<AudioClipPtr> laughs, sad, scare, yeahs, surprise, ohs, disgust, rainbows, waws, glups;
};
const Sets& Get();
}  // namespace BathVoices
