#pragma once
// The three characters share one rig: the same bones and slots (a few are particular to one of them:
// the unicorn's horn and mane, the elephant's trunk, the rabbit's ear tips), so every animation is
// written once against the rig and reads on all three. Internal to content/characters.

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace CharacterRig {
enum class Species { Unicorn, Elephant, Rabbit };

// What the animations need to know about a built rig.
struct Rig {
  Species species = Species::Unicorn;
  std::shared_ptr<SkeletonData> data;
  std::vector<std::string> skinSlots;   // tinted by cold, anger, gold...
  std::vector<std::string> faceSlots;   // the head's own skin (tinted by face reactions)
  std::vector<std::string> effectSlots; // hearts, notes, steam...: hidden in the setup pose
  std::vector<std::string> coatSlots;   // mud, ice, slime: hidden in the setup pose, keyed by overlays
};

// Bones, slots and pictures of one character, in its setup pose: standing, feet on y = 0, about
// 4.3 units tall with the head making close to half of it.
Rig Build(Species species);

// Adds every animation of the character to the rig's data.
void AddAnimations(const Rig& rig);
}  // namespace CharacterRig
