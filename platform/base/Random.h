#pragma once
// The one shared random generator. Reals are drawn in [a, b] (both ends included),
// integers in [a, b) (upper end excluded), as the game's rules say.

#include <cstdint>

namespace Random {
void InitState(uint64_t seed);
// Uniform real in [a, b]; the ends may come in either order.
float Range(float a, float b);
// Uniform integer in [a, b); returns a when b <= a.
int Range(int a, int b);
// Uniform real in [0, 1].
float value();
}  // namespace Random
