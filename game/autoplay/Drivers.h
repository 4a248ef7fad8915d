#pragma once
// The players a run can have besides the real hands: the monkey (--monkey) and the built-in
// player (--autoplay). The program starts them before it plays and asks them for its exit status
// after.

#include <cstdint>
#include <string>

class Autoplay;
class Engine;
class Monkey;

class Drivers {
 public:
  // Starts what is asked for; `scene` is the scene the run starts from (named in a replay hint).
  void Start(Engine& engine, bool monkey, bool autoplay, uint64_t seed, const std::string& scene);
  // The run's exit status given the player's: prints the monkey's summary, and its breach with
  // status 1 when it found one.
  int Finish(int status) const;

  Monkey* monkey() const { return monkey_; }
  Autoplay* autoplay() const { return autoplay_; }

 private:
  Monkey* monkey_ = nullptr;
  Autoplay* autoplay_ = nullptr;
};
