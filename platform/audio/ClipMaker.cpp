#include "platform/audio/ClipMaker.h"

#include <algorithm>
#include <chrono>

#include "platform/base/AudioClip.h"
#include "platform/base/MakeQueue.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

int ClipMaker::DefaultThreadCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 1, 4);
}

ClipMaker::ClipMaker(int threads) {
  const int count = threads > 0 ? threads : DefaultThreadCount();
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
}

ClipMaker::~ClipMaker() {
  stop_ = true;
  MakeQueue::WakeMakers();
  for (std::thread& t : threads_) t.join();
}

void ClipMaker::Run() {
  AudioClip::MarkMakerThread();
#ifdef __linux__
  // Below the game's own threads: making content ahead is worth less than any frame.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
#endif
  while (!stop_) {
    const MakeQueue::Job job = MakeQueue::Next(std::chrono::milliseconds(250), stop_);
    if (!job) continue;
    try {
      job.Make();
      ++made_;
    } catch (...) {
      // The game thread meets the same failure when it uses the content, and reports it there.
    }
  }
}
