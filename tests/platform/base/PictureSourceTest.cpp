// Pictures whose pixels come later: the size and settings are there at once, the source runs once,
// on the first read or write of any pixel, and a new size drops it; threads asking for the pixels at
// once (a background maker and the frame) get them painted once, and a copy taken meanwhile gets
// the same pixels.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/Picture.h"

namespace {
TEST(PictureSourceTest, ThePixelsAreMadeOnceWhenFirstUsed) {
  struct Case {
    const char* what;
    std::function<Rgba8(Picture&)> use;
  };
  const Case cases[] = {
      {"reading a pixel", [](Picture& p) { return std::as_const(p).at(2, 1); }},
      {"writing a pixel", [](Picture& p) { return p.at(2, 1); }},
      {"all the pixels", [](Picture& p) { return p.pixels()[1 * 4 + 2]; }},
  };
  // The source given to a picture that has its pixels, or to a new picture that holds none yet.
  for (const bool atConstruction : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(atConstruction ? "given to the new picture" : "given later");
    int runs = 0;
    Picture::PixelSource source = [&runs](std::vector<Rgba8>& pixels) {
      ++runs;
      ASSERT_EQ(pixels.size(), 12u);
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {static_cast<uint8_t>(i), 0, 0, 255};
    };
    Picture p = atConstruction ? Picture(4, 3, source) : Picture(4, 3);
    p.pixelsPerUnit = 50;
    if (!atConstruction) p.SetPixelSource(source);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(p.pixelsMade());
    EXPECT_EQ(p.width(), 4);
    EXPECT_EQ(p.height(), 3);
    EXPECT_FLOAT_EQ(p.worldSize().x, 0.08f);
    const uint64_t version = p.version();
    EXPECT_EQ(c.use(p).r, 6);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(p.at(3, 2).r, 11);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(p.pixelsMade());
    EXPECT_EQ(p.version(), version);  // the pixels were always these
  }
}

TEST(PictureSourceTest, ACopyMadeBeforeUseMakesTheSamePixelsItself) {
  int runs = 0;
  Picture p(2, 2);
  p.SetPixelSource([&runs](std::vector<Rgba8>& pixels) { pixels[3] = {static_cast<uint8_t>(++runs), 1, 2, 3}; });
  const Picture copy = p;
  EXPECT_EQ(copy.at(1, 1).g, 1);
  EXPECT_EQ(p.at(1, 1).g, 1);
  EXPECT_EQ(runs, 2);
  const Picture later = p;  // a copy of made pixels runs nothing
  EXPECT_TRUE(later.pixelsMade());
  EXPECT_EQ(later.pixels(), p.pixels());
  EXPECT_EQ(runs, 2);
}

TEST(PictureSourceTest, ANewSizeDropsTheSource) {
  int runs = 0;
  Picture p(4, 3);
  p.SetPixelSource([&runs](std::vector<Rgba8>&) { ++runs; });
  p.Reset(2, 2, {9, 9, 9, 9});
  EXPECT_TRUE(p.pixelsMade());
  EXPECT_EQ(p.at(1, 1), (Rgba8{9, 9, 9, 9}));
  EXPECT_EQ(runs, 0);

  const Picture none(3, 2, Picture::PixelSource{});  // no source: clear pixels at once
  EXPECT_TRUE(none.pixelsMade());
  EXPECT_EQ(none.pixels(), std::vector<Rgba8>(6));
}
// Eight threads ask at once while a copy is taken: one run for the original (a copy taken before
// its pixels were whole paints its own), the same pixels everywhere.
TEST(PictureSourceTest, ThreadsAskingAtOnceGetThePixelsPaintedOnce) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> runs{0};
    std::atomic<bool> go{false};
    const Picture p(64, 32, [&runs](std::vector<Rgba8>& pixels) {
      ++runs;
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7, 255};
    });
    std::vector<std::vector<Rgba8>> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        while (!go) std::this_thread::yield();
        seen[t] = p.pixels();
      });
    go = true;
    const Picture copy = p;
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(p.pixelsMade());
    for (const auto& pixels : seen) EXPECT_EQ(pixels, p.pixels());
    const bool copiedWhole = copy.pixelsMade();
    EXPECT_EQ(copy.pixels(), p.pixels());
    EXPECT_EQ(runs, copiedWhole ? 1 : 2);
  }
}
}  // namespace
