// The queue of content waiting to be made: makers take the most urgent lane first and each lane in
// the order it was listed; content gone, made or being made is skipped; a gathering scope keeps what
// a maker of content listed or handed out, and hurrying it puts it in front of what waits.
#include "platform/base/MakeQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {
using MakeQueue::Lane;

AudioClipPtr WaitingClip(std::atomic<int>* runs = nullptr) {
  return std::make_shared<AudioClip>([runs] {
    if (runs) ++*runs;
    return AudioClip("waiting", std::vector<float>{0.25f, 0.5f});
  });
}
PicturePtr WaitingPicture() {
  return std::make_shared<Picture>(2, 2, [](std::vector<Rgba8>& pixels) { pixels[0] = {9, 8, 7, 6}; });
}

class MakeQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Drain(); }
  void TearDown() override { Drain(); }
  static void Drain() {
    while (MakeQueue::Next(std::chrono::milliseconds(0), stop)) {
    }
  }
  static MakeQueue::Job Next() { return MakeQueue::Next(std::chrono::milliseconds(0), stop); }
  static inline std::atomic<bool> stop{false};
};

TEST_F(MakeQueueTest, MakersTakeTheMostUrgentLaneFirstEachInTheOrderListed) {
  const AudioClipPtr later1 = WaitingClip(), later2 = WaitingClip(), soon1 = WaitingClip(), soon2 = WaitingClip(),
                     now = WaitingClip();
  const PicturePtr soonPicture = WaitingPicture();
  MakeQueue::List(later1);  // no scope: later
  {
    MakeQueue::LaneScope scope(Lane::Soon);
    MakeQueue::List(soon1);
    {
      MakeQueue::LaneScope inner(Lane::Later);  // the innermost scope holds
      MakeQueue::List(later2);
    }
    MakeQueue::List(soonPicture);
    MakeQueue::List(soon2);
  }
  MakeQueue::List(now, Lane::Now);
  EXPECT_EQ(Next().clip, now);
  EXPECT_EQ(Next().clip, soon1);
  const MakeQueue::Job picture = Next();
  EXPECT_EQ(picture.picture, soonPicture);
  EXPECT_EQ(picture.clip, nullptr);
  EXPECT_EQ(Next().clip, soon2);
  EXPECT_EQ(Next().clip, later1);
  EXPECT_EQ(Next().clip, later2);
  EXPECT_FALSE(Next());
  // Taking an entry makes nothing; making it is the maker's.
  EXPECT_FALSE(soon1->made());
  picture.Make();
  EXPECT_TRUE(soonPicture->pixelsMade());
  EXPECT_EQ(soonPicture->at(0, 0), (Rgba8{9, 8, 7, 6}));
}

TEST_F(MakeQueueTest, ContentGoneMadeOrBeingMadeIsSkipped) {
  AudioClipPtr gone = WaitingClip();
  const AudioClipPtr made = WaitingClip(), waiting = WaitingClip();
  const PicturePtr painted = WaitingPicture();
  std::atomic<bool> inside{false}, release{false};
  const AudioClipPtr inMaking = std::make_shared<AudioClip>([&] {
    inside = true;
    while (!release) std::this_thread::yield();
    return AudioClip("slow", std::vector<float>{1});
  });
  for (const AudioClipPtr& c : {gone, made, inMaking, waiting}) MakeQueue::List(c);
  MakeQueue::List(painted);
  gone.reset();
  made->Make();
  painted->pixels();
  std::thread maker([&] { inMaking->Make(); });
  while (!inside) std::this_thread::yield();
  EXPECT_EQ(Next().clip, waiting);
  EXPECT_FALSE(Next());
  release = true;
  maker.join();
  // Made content is not listed at all.
  MakeQueue::List(made);
  MakeQueue::List(painted);
  EXPECT_EQ(MakeQueue::listedCount(), 0u);
}

TEST_F(MakeQueueTest, AGatheringKeepsWhatItsMakerListedAndHandedOutAndHurryingPutsItFirst) {
  const AudioClipPtr before = WaitingClip();  // made-once content listed long before, handed out again
  MakeQueue::List(before);
  const AudioClipPtr elsewhere = WaitingClip(), made = WaitingClip();
  made->Make();
  const int owner = 0, otherOwner = 0;
  AudioClipPtr inner, listed;
  PicturePtr picture;
  {
    MakeQueue::LaneScope scene(Lane::Soon);
    MakeQueue::Gather gather;  // its own lane (later) inside the scene's
    listed = WaitingClip();
    MakeQueue::List(listed);
    picture = WaitingPicture();
    MakeQueue::List(picture);
    MakeQueue::Note(before);
    MakeQueue::Note(made);
    {
      MakeQueue::Gather nested(Lane::Later);  // what a nested gathering gets reaches the outer too
      inner = WaitingClip();
      MakeQueue::List(inner);
      nested.Keep(&otherOwner);
    }
    EXPECT_EQ(gather.size(), 5u);
    gather.Keep(&owner);
  }
  MakeQueue::List(elsewhere, Lane::Soon);
  // What the gathering listed waits in its own lane: a clip listed soon after it comes first.
  EXPECT_EQ(Next().clip, elsewhere);
  Drain();
  // Hurried: everything gathered that still waits, in order, in front of the soon lane.
  const AudioClipPtr queued = WaitingClip();
  MakeQueue::List(queued, Lane::Soon);
  EXPECT_EQ(MakeQueue::Hurry(&owner), 4);  // the made clip is left out
  EXPECT_EQ(Next().clip, listed);
  EXPECT_EQ(Next().picture, picture);
  EXPECT_EQ(Next().clip, before);
  EXPECT_EQ(Next().clip, inner);
  EXPECT_EQ(Next().clip, queued);
  EXPECT_FALSE(Next());
  EXPECT_EQ(MakeQueue::Hurry(&otherOwner), 1);
  EXPECT_EQ(Next().clip, inner);
  inner->Make();
  EXPECT_EQ(MakeQueue::Hurry(&otherOwner), 0);
  MakeQueue::Forget(&owner);
  EXPECT_EQ(MakeQueue::Hurry(&owner), 0);
  EXPECT_FALSE(Next());
  EXPECT_EQ(MakeQueue::Hurry(nullptr), 0);  // nothing kept there
}

// A maker waiting for work wakes when content is listed, and when it is told to stop.
TEST_F(MakeQueueTest, AWaitingMakerWakesForNewContentAndForItsStop) {
  const AudioClipPtr clip = WaitingClip();
  std::atomic<bool> stopMaker{false};
  MakeQueue::Job got;
  std::thread maker([&] { got = MakeQueue::Next(std::chrono::seconds(20), stopMaker); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  MakeQueue::List(clip);
  maker.join();
  EXPECT_EQ(got.clip, clip);
  const auto start = std::chrono::steady_clock::now();
  std::thread stopped([&] { got = MakeQueue::Next(std::chrono::seconds(20), stopMaker); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stopMaker = true;
  MakeQueue::WakeMakers();
  stopped.join();
  EXPECT_FALSE(got);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}
}  // namespace
