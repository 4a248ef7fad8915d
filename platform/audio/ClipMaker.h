#pragma once
// Makes the content that waits to be made (clips and pictures listed in MakeQueue) on a few threads
// of low priority, most urgent first, so that a sound is ready before it is first played and a
// picture painted before it is first drawn, instead of being made in the frame that needs it. Content
// the game asks for while a maker is on it is waited for, never made twice (AudioClip and Picture make
// once). The player starts it after the first frame, so nothing competes with that frame; stopping it
// (its destruction) lets the work in progress finish and leaves the rest to be made when first used.

#include <atomic>
#include <thread>
#include <vector>

class ClipMaker {
 public:
  // `threads` 0: as many as the machine spares (half its cores, 1 to 4).
  explicit ClipMaker(int threads = 0);
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Clips and pictures these makers have made so far.
  int madeCount() const { return made_.load(); }
  int threadCount() const { return static_cast<int>(threads_.size()); }
  static int DefaultThreadCount();

 private:
  void Run();

  std::atomic<bool> stop_{false};
  std::atomic<int> made_{0};
  std::vector<std::thread> threads_;
};
