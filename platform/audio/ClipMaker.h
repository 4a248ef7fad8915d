#pragma once
// Makes the clips that wait for their samples (listed with AudioClip::MakeLater) on one thread of low
// priority, so that a sound is ready before it is first played instead of being made in the frame
// that plays it. A clip the game asks for while the maker is on it is waited for, never made twice
// (AudioClip makes once). The player starts it after the first frame; stopping it (its destruction)
// lets the clip in progress finish and leaves the rest to be made when first used.

#include <atomic>
#include <thread>

class ClipMaker {
 public:
  ClipMaker();
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Clips this maker has made so far.
  int madeCount() const { return made_.load(); }

 private:
  void Run();

  std::atomic<bool> stop_{false};
  std::atomic<int> made_{0};
  std::thread thread_;
};
