#pragma once
// The content kit's own random generator (splitmix64). Pictures and sounds made from the same seed are
// the same on every run, and drawing them never disturbs the game's shared Random.

#include <cstdint>
#include <string_view>

class KitRandom {
 public:
  explicit KitRandom(uint64_t seed = 0) : state_(seed) {}

  uint64_t NextBits();
  // Uniform real in [0, 1).
  float Value();
  // Uniform real in [a, b).
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform integer in [a, b); returns a when b <= a.
  int Range(int a, int b);
  // Uniform real in [-1, 1), handy for noise.
  float Signed() { return Value() * 2.0f - 1.0f; }
  bool Chance(float probability) { return Value() < probability; }

  // A stable 64-bit hash of text (FNV-1a), for seeding from names.
  static uint64_t Hash(std::string_view text);
  // Mixes two seeds into one so that (a, b) and (b, a) differ.
  static uint64_t Combine(uint64_t a, uint64_t b);

 private:
  uint64_t state_;
};
