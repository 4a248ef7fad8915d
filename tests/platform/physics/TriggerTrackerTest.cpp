// The bookkeeping of overlapping pairs behind the trigger events.
#include <gtest/gtest.h>

#include "platform/physics/TriggerTracker.h"

namespace {

using Phase = TriggerTracker::Phase;
using Pair = TriggerTracker::Pair;

// Keeps just the pair and phase of each event, in the order given, so one comparison checks both
// what was reported and in which order.
std::vector<std::pair<Pair, Phase>> Flatten(const std::vector<TriggerTracker::Event>& events) {
  std::vector<std::pair<Pair, Phase>> out;
  for (auto& e : events) out.push_back({e.pair, e.phase});
  return out;
}

TEST(TriggerTrackerTest, ExitsComeFirstThenEntersThenStays) {
  TriggerTracker t;
  std::vector<TriggerTracker::Event> events;
  t.Update({{1, 2}, {3, 4}}, events);
  // Delivery has to be marked here: the next update then ends {1, 2} with an exit and continues
  // {3, 4} as a stay. Left unmarked, {3, 4} would be reported as an enter again.
  for (auto& e : events) t.MarkDelivered(e.pair);
  EXPECT_EQ(Flatten(events), (std::vector<std::pair<Pair, Phase>>{{{1, 2}, Phase::Enter}, {{3, 4}, Phase::Enter}}));

  events.clear();
  // Repeats and order don't matter.
  t.Update({{5, 6}, {3, 4}, {5, 6}}, events);
  for (auto& e : events) t.MarkDelivered(e.pair);
  EXPECT_EQ(Flatten(events), (std::vector<std::pair<Pair, Phase>>{
                                 {{1, 2}, Phase::Exit}, {{5, 6}, Phase::Enter}, {{3, 4}, Phase::Stay}}));
  EXPECT_EQ(t.size(), 2u);
}

TEST(TriggerTrackerTest, RemovingAColliderEndsOnlyPairsWhoseEnterWasDelivered) {
  TriggerTracker t;
  std::vector<TriggerTracker::Event> events;
  t.Update({{1, 2}, {1, 3}, {2, 3}}, events);
  // Of the three enters only {1, 2} is marked. Removing collider 1 therefore gives an exit for {1,
  // 2}, drops {1, 3} without a word, and leaves {2, 3}, which doesn't involve it.
  t.MarkDelivered({1, 2});
  std::vector<TriggerTracker::Event> exits;
  t.Remove(1, exits);
  EXPECT_EQ(Flatten(exits), (std::vector<std::pair<Pair, Phase>>{{{1, 2}, Phase::Exit}}));
  EXPECT_FALSE(t.Contains({1, 3}));
  EXPECT_TRUE(t.Contains({2, 3}));
  // An enter that never reached anyone is reported again rather than continued as a stay.
  events.clear();
  t.Update({{2, 3}}, events);
  EXPECT_EQ(Flatten(events), (std::vector<std::pair<Pair, Phase>>{{{2, 3}, Phase::Enter}}));
}

}  // namespace
