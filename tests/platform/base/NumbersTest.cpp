// Numbers: the whole text or nothing, by the rules of from_chars's general format, on every C++
// library; the shortest text that reads back as the same float.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/Numbers.h"

TEST(NumbersTest, ParsesTheWholeTextOrNothing) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"2", true, 2},        {"0.5", true, 0.5},  {"1e-2", true, 0.01}, {"-3", true, -3}, {".5", true, 0.5},
      {"", false, 0},        {" 2", false, 0},    {"2 ", false, 0},    {"+2", false, 0}, {"2s", false, 0},
      {"0x10", false, 0},    {"-0x10", false, 0}, {"1e400", false, 0}, {"e5", false, 0}, {"-", false, 0},
  };
  for (const auto& c : cases) {
    double d = -99;
    EXPECT_EQ(Numbers::ParseDouble(c.text, d), c.ok) << c.text;
    EXPECT_EQ(d, c.ok ? c.value : -99) << c.text;  // untouched on failure
    float f = -99;
    EXPECT_EQ(Numbers::ParseFloat(c.text, f), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
    }
  }
  float f = 0;
  EXPECT_FALSE(Numbers::ParseFloat("1e40", f));  // beyond a float, fine for a double
  double d = 0;
  EXPECT_TRUE(Numbers::ParseDouble("1e40", d));
}

TEST(NumbersTest, ShortestTextReadsBackAsTheSameFloat) {
  EXPECT_EQ(Numbers::ShortestText(0.1f), "0.1");
  EXPECT_EQ(Numbers::ShortestText(150.0f), "150");
  EXPECT_EQ(Numbers::ShortestText(-2.5f), "-2.5");
  for (float v : {1.0f / 3.0f, 123456.79f, 1e-7f, 3.4e38f}) {
    float back = 0;
    ASSERT_TRUE(Numbers::ParseFloat(Numbers::ShortestText(v), back)) << Numbers::ShortestText(v);
    EXPECT_EQ(back, v);
  }
}

TEST(NumbersTest, BitCastKeepsTheBits) {
  EXPECT_EQ(Numbers::BitCast<uint32_t>(1.0f), 0x3F800000u);
  EXPECT_EQ(Numbers::BitCast<float>(0xC0000000u), -2.0f);
  EXPECT_EQ(Numbers::BitCast<uint64_t>(1.0), 0x3FF0000000000000ull);
}
