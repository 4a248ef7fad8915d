#pragma once
// Soft percussion for the music loops: round and quiet, nothing that cracks.

#include <cstdint>

#include "content/kit/sound/Sound.h"

enum class Drum { Kick, Snare, HiHat, Shaker, Tom, Clap };

// One hit; `seed` varies the noise in it.
Sound MakeDrum(Drum drum, uint64_t seed = 1);
