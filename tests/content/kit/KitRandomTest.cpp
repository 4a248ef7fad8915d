/*
 * Pins down the seeded random source: repeatable sequences, half-open ranges and fixed hash
 * values. Content built from a seed depends on these staying as they are.
 */
#include "content/kit/KitRandom.h"

#include <gtest/gtest.h>

#include <set>

TEST(KitRandom, SameSeedSameSequenceOtherSeedOther) {
  KitRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint64_t x = a.NextBits();
    EXPECT_EQ(x, b.NextBits());
    differs |= x != c.NextBits();
  }
  EXPECT_TRUE(differs);
}

TEST(KitRandom, RangesStayInsideTheirEnds) {
  KitRandom r(7);
  std::set<int> seen;
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    low = std::min(low, v), high = std::max(high, v);
    int k = r.Range(-2, 3);
    ASSERT_GE(k, -2);
    ASSERT_LT(k, 3);
    seen.insert(k);
    float f = r.Range(5.0f, 6.0f);
    ASSERT_GE(f, 5.0f);
    ASSERT_LT(f, 6.0f);
  }
  // The upper end is excluded, so Range(-2, 3) yields -2, -1, 0, 1 and 2: five values.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(r.Range(4, 4), 4);
  // An empty or reversed range gives its first argument instead of failing.
  EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(KitRandom, HashIsTheStandardFnv1a) {
  EXPECT_EQ(KitRandom::Hash(""), 0xCBF29CE484222325ull);
  EXPECT_EQ(KitRandom::Hash("a"), 0xAF63DC4C8601EC8Cull);
  EXPECT_NE(KitRandom::Combine(1, 2), KitRandom::Combine(2, 1));
}
