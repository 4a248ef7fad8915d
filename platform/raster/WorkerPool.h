#pragma once
// A few threads kept for the life of the pool that work through numbered pieces of a job together
// with the thread that asks, so that a frame can be drawn on several cores without starting a
// thread each frame.
//
//   WorkerPool pool(3);                                  // three helpers: four threads in all
//   pool.Run(4, [&](int piece) { DrawBand(piece); });    // returns once all four pieces are done
//
// Pieces go out by increasing number to whichever thread asks next, the calling thread included.
// Everything the pieces wrote is visible to the caller when Run returns. The work must not throw.
// Run allocates nothing; it is meant to be called from one thread at a time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
 public:
  // Starts `helpers` threads (none when it is 0 or less: Run then does all the work itself).
  explicit WorkerPool(int helpers);
  // Stops and joins the helpers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int helperCount() const { return static_cast<int>(helpers_.size()); }

  // Calls work(piece) once for every piece in 0..count-1, spread over the helpers and the calling
  // thread, and returns when every call has returned.
  template <class Work>
  void Run(int count, const Work& work) {
    RunPieces(count, [](const void* w, int piece) { (*static_cast<const Work*>(w))(piece); }, &work);
  }

 private:
  using PieceCall = void (*)(const void* work, int piece);

  void RunPieces(int count, PieceCall call, const void* work);
  // Takes pieces of the current job until none are left.
  void TakePieces(int count, PieceCall call, const void* work);
  void HelperLoop();

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable jobPosted_, helpersDone_;
  // The job being run, set under mutex_ before helpers are woken.
  PieceCall call_ = nullptr;
  const void* work_ = nullptr;
  int count_ = 0;
  uint64_t jobNumber_ = 0;  // helpers wake when it changes
  int busyHelpers_ = 0;     // helpers that have not yet finished with the current job
  bool stopping_ = false;
  std::atomic<int> nextPiece_{0};
};
