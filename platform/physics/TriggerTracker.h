#pragma once
// Remembers which pairs of colliders overlap and turns each step's overlaps into trigger events:
// enter on the first step of an overlap, stay on every later step of it, exit on the first step
// without it. Colliders are named by the ids the physics world gave them; a pair is (smaller, larger).

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TriggerTracker {
 public:
  using Pair = std::pair<uint32_t, uint32_t>;
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Pair pair;
    Phase phase;
  };

  static Pair MakePair(uint32_t a, uint32_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  // Takes this step's overlapping pairs (any order, repeats allowed) and appends the events: every
  // exit first (so that leaving one area and entering another in the same step ends entered), then
  // enters, then stays, each group in pair order.
  void Update(std::vector<Pair> overlapping, std::vector<Event>& events);
  // Forgets every pair of a collider that left the world, and appends exits for those whose enter
  // was delivered.
  void Remove(uint32_t id, std::vector<Event>& exits);

  bool Contains(Pair pair) const { return pairs_.count(pair) > 0; }
  // The enter of this pair has been delivered: its end will be reported.
  void MarkDelivered(Pair pair);
  size_t size() const { return pairs_.size(); }

 private:
  std::map<Pair, bool> pairs_;  // pair -> enter delivered
};
