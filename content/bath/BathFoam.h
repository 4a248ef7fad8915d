#pragma once
// The bath's two foam skeletons, in front of and behind the character. Both hold the same
// animations, played together on track 0 by the bath's colour bookkeeping:
//
//   bath foam of a colour     "bath_<colour>_in" (0.6 s), "bath_<colour>_idle" (2.4 s loop), "..._out" (0.6 s)
//   sponge foam of a colour   "<prefix>_in", "<prefix>_idle", "<prefix>_out", taller heaps, for the
//                             default ("white") and the seven sponge colours
//
// The colours' names and their sponge-foam prefixes are their rows of the colour table
// (content/bath/BathColours.h); a colour's foams are made from its row.

#include <string>

#include "bath/BathItemColor.h"
#include "platform/animation/SkeletonDataAsset.h"

namespace BathFoam {
std::string BathIn(BathItemColor colour);
std::string BathIdle(BathItemColor colour);
std::string BathOut(BathItemColor colour);

SkeletonDataAssetPtr Front();
SkeletonDataAssetPtr Back();
}  // namespace BathFoam
