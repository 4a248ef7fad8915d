#pragma once
// The bath's two foam skeletons, in front of and behind the character. Both hold the same
// animations, played together on track 0 by the bath's colour bookkeeping:
//
//   bath foam of a colour     "bath_<colour>_in" (0.6 s), "bath_<colour>_idle" (2.4 s loop), "..._out" (0.6 s)
//   sponge foam of a colour   "<prefix>_in", "<prefix>_idle", "<prefix>_out", taller heaps, for the
//                             default ("white") and the seven sponge colours
//
// Colours are named in BathManager's order: default, blue, glitter, green, ice, orange, rainbow,
// red, rose, slime, violet, yellow.

#include <string>

#include "platform/animation/SkeletonDataAsset.h"

namespace BathFoam {
// The colour's name ("default", "blue", ...), for index 0..11.
const char* ColourName(int colour);
std::string BathIn(int colour);
std::string BathIdle(int colour);
std::string BathOut(int colour);
// The sponge-foam prefix of a colour, or "" for a colour without a sponge.
std::string SpongePrefix(int colour);

SkeletonDataAssetPtr Front();
SkeletonDataAssetPtr Back();
}  // namespace BathFoam
