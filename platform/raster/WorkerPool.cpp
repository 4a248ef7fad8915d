#include "platform/raster/WorkerPool.h"

#include <string>
#include <system_error>

#include "platform/base/Log.h"

WorkerPool::WorkerPool(int helpers) {
  if (helpers <= 0) return;
  helpers_.reserve(static_cast<size_t>(helpers));
  for (int i = 0; i < helpers; ++i) {
    try {
      helpers_.emplace_back([this] { HelperLoop(); });
    } catch (const std::system_error& e) {
      // A process limit on threads: draw with the helpers that did start (the caller draws too).
      Log::Warning(std::string("Drawing with ") + std::to_string(helpers_.size() + 1) +
                   " threads: no more could be started (" + e.what() + ")");
      break;
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobPosted_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void WorkerPool::TakePieces(int count, PieceCall call, const void* work) {
  for (int piece = nextPiece_.fetch_add(1, std::memory_order_relaxed); piece < count;
       piece = nextPiece_.fetch_add(1, std::memory_order_relaxed))
    call(work, piece);
}

void WorkerPool::RunPieces(int count, PieceCall call, const void* work) {
  if (count <= 0) return;
  if (helpers_.empty() || count == 1) {
    for (int piece = 0; piece < count; ++piece) call(work, piece);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    call_ = call;
    work_ = work;
    count_ = count;
    nextPiece_.store(0, std::memory_order_relaxed);
    busyHelpers_ = helperCount();
    ++jobNumber_;
  }
  jobPosted_.notify_all();
  TakePieces(count, call, work);
  // Every helper reports back, even one that found no piece left: only then may the next job
  // (and the caller's data the work points at) replace this one.
  std::unique_lock lock(mutex_);
  helpersDone_.wait(lock, [this] { return busyHelpers_ == 0; });
}

void WorkerPool::HelperLoop() {
  uint64_t lastJob = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    jobPosted_.wait(lock, [&] { return stopping_ || jobNumber_ != lastJob; });
    if (stopping_) return;
    lastJob = jobNumber_;
    const PieceCall call = call_;
    const void* work = work_;
    const int count = count_;
    lock.unlock();
    TakePieces(count, call, work);
    lock.lock();
    if (--busyHelpers_ == 0) helpersDone_.notify_one();
  }
}
