// The background maker: clips listed to be made later are made on its thread before they are used,
// each once even when the game asks for one at the same time; clips gone or made by then are
// skipped; stopping leaves the clips not reached to be made when first used. Several makers share
// the work (clips and pictures), and a channel playing a clip while a maker makes it plays the same
// samples, made once.
#include "platform/audio/ClipMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/AudioClip.h"
#include "platform/base/MakeQueue.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
// A listed clip of `frames` samples of `level` whose recipe counts its runs and notes its thread.
struct Counted {
  std::atomic<int> runs{0};
  std::atomic<bool> onMaker{false};
  AudioClipPtr clip;
  Counted(int frames, float level) {
    clip = std::make_shared<AudioClip>([this, frames, level] {
      ++runs;
      onMaker = AudioClip::onMakerThread();
      return AudioClip("counted", std::vector<float>(static_cast<size_t>(frames), level));
    });
    AudioClip::MakeLater(clip);
  }
};

// Waits (bounded) for another thread's work.
template <class Done> bool Eventually(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}
}  // namespace

TEST(ClipMakerTest, ListedClipsAreMadeOnItsThreadBeforeTheyAreUsed) {
  std::vector<std::unique_ptr<Counted>> clips;
  for (int i = 0; i < 6; ++i) clips.push_back(std::make_unique<Counted>(1000 + i, 0.1f * i));
  auto gone = std::make_unique<Counted>(10, 0.5f);
  gone->clip.reset();  // dropped before the maker comes to it
  Counted alreadyMade(20, 0.5f);
  alreadyMade.clip->Make();
  EXPECT_FALSE(AudioClip::onMakerThread());
  {
    ClipMaker maker;
    // The maker counts a clip just after the clip shows as made: wait for both.
    ASSERT_TRUE(Eventually([&] {
      for (auto& c : clips)
        if (!c->clip->made()) return false;
      return maker.madeCount() >= 6;
    }));
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(clips[i]->runs, 1);
    EXPECT_TRUE(clips[i]->onMaker);
    EXPECT_EQ(clips[i]->clip->frames(), 1000 + static_cast<int>(i));
    EXPECT_FLOAT_EQ(clips[i]->clip->samples().back(), 0.1f * i);
  }
  EXPECT_EQ(gone->runs, 0);
  EXPECT_EQ(alreadyMade.runs, 1);
  EXPECT_FALSE(alreadyMade.onMaker);
}

TEST(ClipMakerTest, TheGameAskingMeanwhileGetsEachClipMadeOnce) {
  for (int round = 0; round < 5; ++round) {
    std::vector<std::unique_ptr<Counted>> clips;
    for (int i = 0; i < 40; ++i) clips.push_back(std::make_unique<Counted>(2000, 0.25f));
    ClipMaker maker;
    // The game reads them from the other end while the maker works from the first.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) EXPECT_EQ((*it)->clip->frames(), 2000);
    for (auto& c : clips) EXPECT_EQ(c->runs, 1);
  }
}

TEST(ClipMakerTest, StoppingLeavesTheRestToBeMadeWhenUsed) {
  std::vector<std::unique_ptr<Counted>> clips;
  for (int i = 0; i < 200; ++i) clips.push_back(std::make_unique<Counted>(4000, 0.5f));
  auto maker = std::make_unique<ClipMaker>();
  // One of these made (what the maker counts may be a clip another test left listed).
  ASSERT_TRUE(Eventually([&] {
    for (auto& c : clips)
      if (c->clip->made()) return true;
    return false;
  }));
  maker.reset();  // returns once the clip in progress is done
  int madeByMaker = 0;
  for (auto& c : clips) {
    madeByMaker += c->clip->made();
    EXPECT_EQ(c->clip->frames(), 4000);
    EXPECT_EQ(c->runs, 1);
  }
  EXPECT_GT(madeByMaker, 0);
}

// The engine's sound system owns one maker once asked, and stops it when the engine goes.
TEST(ClipMakerTest, TheAudioSystemStartsOneMakerAndStopsItWithTheEngine) {
  Counted clip(500, 0.5f);
  {
    Engine engine;
    AudioSystem& sound = engine.GetSystem<AudioSystem>();
    EXPECT_EQ(sound.clipMaker(), nullptr);
    sound.MakeWaitingClipsInBackground();
    const ClipMaker* maker = sound.clipMaker();
    ASSERT_NE(maker, nullptr);
    sound.MakeWaitingClipsInBackground();
    EXPECT_EQ(sound.clipMaker(), maker);
    ASSERT_TRUE(Eventually([&] { return clip.clip->made(); }));
  }
  EXPECT_EQ(clip.runs, 1);
  EXPECT_TRUE(clip.onMaker);
}

TEST(ClipMakerTest, SeveralMakersShareClipsAndPicturesEachMadeOnce) {
  std::vector<std::unique_ptr<Counted>> clips;
  for (int i = 0; i < 30; ++i) clips.push_back(std::make_unique<Counted>(3000 + i, 0.01f * i));
  std::atomic<int> painted{0};
  std::vector<PicturePtr> pictures;
  for (int i = 0; i < 30; ++i) {
    pictures.push_back(std::make_shared<Picture>(16, 8, [&painted, i](std::vector<Rgba8>& pixels) {
      ++painted;
      pixels.back() = {static_cast<uint8_t>(i), 1, 2, 3};
    }));
    MakeQueue::List(pictures.back());
  }
  {
    ClipMaker maker(3);
    EXPECT_EQ(maker.threadCount(), 3);
    // Its own content made (what the makers count may include content another test left listed).
    ASSERT_TRUE(Eventually([&] {
      for (auto& c : clips)
        if (!c->clip->made()) return false;
      for (auto& p : pictures)
        if (!p->pixelsMade()) return false;
      return maker.madeCount() >= 60;
    }));
  }
  EXPECT_EQ(painted, 30);
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(pictures[i]->pixelsMade());
    EXPECT_EQ(pictures[i]->pixels().back(), (Rgba8{static_cast<uint8_t>(i), 1, 2, 3}));
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(clips[i]->runs, 1);
    EXPECT_TRUE(clips[i]->onMaker);
    EXPECT_EQ(clips[i]->clip->frames(), 3000 + static_cast<int>(i));
  }
  EXPECT_GE(ClipMaker::DefaultThreadCount(), 1);
  EXPECT_LE(ClipMaker::DefaultThreadCount(), 4);
}

// The game plays clips (a channel's own and one-shots) while the makers work on the same clips, in
// both orders: each recipe runs once and the channel plays the whole clip it made.
TEST(ClipMakerTest, AChannelPlayingAClipItsMakerIsOnPlaysTheSameClipMadeOnce) {
  for (int round = 0; round < 3; ++round) {
    Engine engine;
    std::vector<std::unique_ptr<Counted>> clips;
    for (int i = 0; i < 24; ++i) clips.push_back(std::make_unique<Counted>(20000 + 100 * i, 0.5f));
    GameObject* object = GameObject::Create("speaker");
    AudioSource* channel = object->AddComponent<AudioSource>();
    channel->playOnAwake = false;
    engine.Step(0.01f);
    ClipMaker maker(2);
    for (size_t i = 0; i < clips.size(); ++i) {
      const AudioClipPtr& clip = clips[round % 2 ? clips.size() - 1 - i : i]->clip;
      if (i % 2) {
        channel->PlayOneShot(clip);
      } else {
        channel->clip = clip;
        channel->Play();
        EXPECT_TRUE(channel->isPlaying());
      }
      engine.Step(0.01f);
    }
    for (size_t i = 0; i < clips.size(); ++i) {
      EXPECT_EQ(clips[i]->runs, 1);
      EXPECT_EQ(clips[i]->clip->frames(), 20000 + 100 * static_cast<int>(i));
      EXPECT_FLOAT_EQ(clips[i]->clip->samples()[12345], 0.5f);
    }
  }
}
