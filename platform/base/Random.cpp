/*
 * Draws random numbers from one shared generator with a fixed starting seed, so the sequence
 * repeats between runs unless InitState changes it.
 */
#include "platform/base/Random.h"

#include <random>

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(0x5EEDF1B5u);
  return gen;
}
// 24 random bits mapped onto [0, 1] with both ends reachable.
float UnitInclusive() {
  uint64_t bits = Generator()() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}
}  // namespace

namespace Random {
void InitState(uint64_t seed) { Generator().seed(seed); }

float Range(float a, float b) { return a + (b - a) * UnitInclusive(); }

// b is excluded: Range(0, 3) gives 0, 1 or 2. An empty or reversed range gives a without drawing a
// number.
int Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(a + static_cast<int64_t>(dist(Generator())));
}

float value() { return UnitInclusive(); }
}  // namespace Random
