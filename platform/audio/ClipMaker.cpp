#include "platform/audio/ClipMaker.h"

#include <chrono>

#include "platform/base/AudioClip.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

ClipMaker::ClipMaker() : thread_([this] { Run(); }) {}

ClipMaker::~ClipMaker() {
  stop_ = true;
  AudioClip::WakeMakers();
  thread_.join();
}

void ClipMaker::Run() {
  AudioClip::MarkMakerThread();
#ifdef __linux__
  // Below the game's own threads: making sounds ahead is worth less than any frame.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
  while (!stop_) {
    std::shared_ptr<AudioClip> clip = AudioClip::NextToMake(std::chrono::milliseconds(250), stop_);
    if (!clip) continue;
    try {
      clip->Make();
      ++made_;
    } catch (...) {
      // The game thread meets the same failure when it uses the clip, and reports it there.
    }
  }
}
