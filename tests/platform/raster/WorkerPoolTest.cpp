// The threads frames are drawn with: every piece of a job runs once, helpers really run pieces at
// the same time as the caller, and one pool serves job after job.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/raster/WorkerPool.h"

namespace {
TEST(WorkerPoolTest, EveryPieceRunsExactlyOnce) {
  struct Case {
    int helpers, pieces;
  };
  for (const Case& c : {Case{0, 5}, Case{3, 0}, Case{3, 1}, Case{3, 2}, Case{3, 4}, Case{3, 37}, Case{7, 8}}) {
    WorkerPool pool(c.helpers);
    EXPECT_EQ(pool.helperCount(), c.helpers);
    std::vector<std::atomic<int>> runs(static_cast<size_t>(c.pieces));
    pool.Run(c.pieces, [&](int piece) { runs[static_cast<size_t>(piece)].fetch_add(1); });
    for (int i = 0; i < c.pieces; ++i)
      EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << c.helpers << " helpers, piece " << i << " of " << c.pieces;
  }
}

TEST(WorkerPoolTest, WithoutHelpersTheCallerDoesEverythingInOrder) {
  WorkerPool pool(0);
  std::vector<int> order;
  std::set<std::thread::id> threads;
  pool.Run(4, [&](int piece) {
    order.push_back(piece);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

TEST(WorkerPoolTest, HelpersRunPiecesAlongsideTheCaller) {
  // Each piece waits until all four have started: only four threads at once get past it. The
  // deadline only turns a broken pool into a failure instead of a hang.
  WorkerPool pool(3);
  std::atomic<int> started{0};
  std::atomic<bool> allMet{true};
  std::mutex threadsMutex;
  std::set<std::thread::id> threads;
  pool.Run(4, [&](int) {
    {
      std::lock_guard lock(threadsMutex);
      threads.insert(std::this_thread::get_id());
    }
    started.fetch_add(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (started.load() < 4) {
      if (std::chrono::steady_clock::now() > deadline) {
        allMet = false;
        return;
      }
      std::this_thread::yield();
    }
  });
  EXPECT_TRUE(allMet.load());
  EXPECT_EQ(threads.size(), 4u);
  EXPECT_TRUE(threads.count(std::this_thread::get_id()));
}

TEST(WorkerPoolTest, OnePoolServesManyJobsAndTheirResultsAreThereWhenRunReturns) {
  WorkerPool pool(3);
  std::vector<int> cells(6);
  for (int job = 1; job <= 500; ++job) {
    // Plain writes, one cell a piece: Run must hand them back complete (the thread sanitizer checks
    // that this is ordered, not merely lucky).
    pool.Run(static_cast<int>(cells.size()), [&](int piece) { cells[static_cast<size_t>(piece)] = job * 10 + piece; });
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) ASSERT_EQ(cells[static_cast<size_t>(i)], job * 10 + i);
  }
}
}  // namespace
