/*
 * Advances a 64-bit state by a fixed odd step and scrambles it; the draws and Combine all take
 * their bits from NextBits.
 */
#include "content/kit/KitRandom.h"

uint64_t KitRandom::NextBits() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float KitRandom::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>(1u << 24); }

int KitRandom::Range(int a, int b) {
  if (b <= a) return a;
  // Widened before subtracting, because b - a can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextBits() % span));
}

uint64_t KitRandom::Hash(std::string_view text) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  return h;
}

uint64_t KitRandom::Combine(uint64_t a, uint64_t b) {
  KitRandom mix(a * 0x9E3779B97F4A7C15ull + b);
  return mix.NextBits() ^ b;
}
