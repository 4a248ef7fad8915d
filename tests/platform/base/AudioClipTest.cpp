// Clips made when first used: the recipe runs once, on the first read of anything that follows from
// the samples, and gives the very clip it would have given at once; copies and moves; many threads
// asking at once.
#include "platform/base/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/MakeQueue.h"

namespace {
AudioClip Ramp(int frames, int rate = 24000, int channels = 2) {
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 97) / 97.0f - 0.5f;
  return AudioClip("ramp", std::move(samples), rate, channels);
}

// A clip of `frames` ramp frames made by a recipe that counts its runs.
AudioClip Waiting(std::atomic<int>& runs, int frames, std::string name = {}) {
  return AudioClip(
      [&runs, frames] {
        ++runs;
        return Ramp(frames);
      },
      std::move(name));
}
}  // namespace

TEST(AudioClipTest, ARecipeRunsOnceOnTheFirstReadOfWhateverFollowsFromTheSamples) {
  using Read = void (*)(const AudioClip&);
  const struct {
    const char* what;
    Read read;
  } reads[] = {
      {"samples", [](const AudioClip& c) { (void)c.samples(); }},
      {"frames", [](const AudioClip& c) { (void)c.frames(); }},
      {"length", [](const AudioClip& c) { (void)c.length(); }},
      {"sampleRate", [](const AudioClip& c) { (void)c.sampleRate(); }},
      {"channels", [](const AudioClip& c) { (void)c.channels(); }},
      {"name", [](const AudioClip& c) { (void)c.name(); }},
      {"Make", [](const AudioClip& c) { c.Make(); }},
  };
  const AudioClip eager = Ramp(4800);
  for (const auto& row : reads) {
    SCOPED_TRACE(row.what);
    std::atomic<int> runs{0};
    const AudioClip clip = Waiting(runs, 4800);
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(runs, 0);
    row.read(clip);
    EXPECT_TRUE(clip.made());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clip.samples(), eager.samples());  // the same bytes as made at once
    EXPECT_EQ(clip.frames(), 4800);
    EXPECT_EQ(clip.sampleRate(), 24000);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_FLOAT_EQ(clip.length(), 0.2f);
    EXPECT_EQ(clip.name(), "ramp");  // the recipe's clip names it
    EXPECT_EQ(runs, 1);
  }
}

TEST(AudioClipTest, AGivenNameIsKnownWithoutMakingAndKept) {
  std::atomic<int> runs{0};
  const AudioClip clip = Waiting(runs, 10, "given");
  EXPECT_EQ(clip.name(), "given");
  EXPECT_FALSE(clip.made());
  EXPECT_EQ(clip.frames(), 10);
  EXPECT_EQ(clip.name(), "given");
  EXPECT_EQ(runs, 1);

  const AudioClip plain("plain", {0.1f, 0.2f});
  EXPECT_TRUE(plain.made());
  EXPECT_EQ(AudioClip().frames(), 0);
  EXPECT_TRUE(AudioClip(AudioClip::Recipe{}).made());  // no recipe: an empty clip
}

TEST(AudioClipTest, ACopyIsMadeAndAMoveTakesTheRecipeAlong) {
  std::atomic<int> runs{0};
  AudioClip original = Waiting(runs, 100);
  AudioClip moved = std::move(original);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(moved.made());
  EXPECT_TRUE(original.made());  // NOLINT: what is left is an empty clip
  EXPECT_EQ(original.frames(), 0);

  AudioClip copy(moved);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(moved.made());
  EXPECT_TRUE(copy.made());
  EXPECT_EQ(copy.samples(), moved.samples());

  AudioClip assigned;
  assigned = Waiting(runs, 50);
  EXPECT_FALSE(assigned.made());
  EXPECT_EQ(assigned.frames(), 50);
  EXPECT_EQ(runs, 2);
}

TEST(AudioClipTest, ARecipeMayGiveAClipThatWaitsItself) {
  std::atomic<int> inner{0};
  AudioClip clip([&inner] { return Waiting(inner, 30); });
  EXPECT_EQ(clip.frames(), 30);
  EXPECT_EQ(inner, 1);
}

TEST(AudioClipTest, ThreadsAskingAtOnceMakeItOnceAndAllSeeTheSameSamples) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> runs{0};
    const AudioClip clip = Waiting(runs, 2000);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::vector<size_t> sizes(8);
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        while (!go) std::this_thread::yield();
        sizes[t] = clip.samples().size();
      });
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs, 1);
    for (size_t size : sizes) EXPECT_EQ(size, 4000u);
  }
}

// Clips listed to be made ahead and then dropped (or made) do not pile up on the list while no
// maker works through it; made or gone clips are never listed.
TEST(AudioClipTest, TheListOfClipsToMakeAheadStaysBounded) {
  std::atomic<int> runs{0};
  const AudioClipPtr kept = std::make_shared<AudioClip>(Waiting(runs, 5));
  AudioClip::MakeLater(kept);
  for (int i = 0; i < 5000; ++i) AudioClip::MakeLater(std::make_shared<AudioClip>(Waiting(runs, 5)));
  EXPECT_LE(MakeQueue::listedCount(), 2048u);
  const size_t before = MakeQueue::listedCount();
  AudioClip::MakeLater(nullptr);
  AudioClip::MakeLater(std::make_shared<AudioClip>("made", std::vector<float>{0.5f}));
  EXPECT_EQ(MakeQueue::listedCount(), before);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(kept->made());  // listing makes nothing by itself
}
