#pragma once
// The bathing character's voice: wordless sounds in a small child's register, in ten sets, each a
// few clips to choose from at random. Made by code on first use and shared.
//
//   "laughs"   ha-ha-has and giggles          "sad"       aww, brrr, a sigh
//   "scare"    gasps, eek, a short cry        "yeahs"     yay, ye-ah, woo-hoo
//   "surprise" ooh, oh, a gasp into wow       "ohs"       oh no, uh-oh
//   "disgust"  yuck, eww, bleh                "rainbows"  a long ooh and aah of wonder
//   "waws"     wow, wa-wow                    "glups"     gulps and glugs

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AudioClip.h"

namespace Voices {
// The names of the ten sets.
const std::vector<std::string>& SetNames();
// The clips of one set; an unknown name is logged and gives an empty list.
const std::vector<AudioClipPtr>& Set(std::string_view name);
}  // namespace Voices
