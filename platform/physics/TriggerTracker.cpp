/*
 * Merges each step's sorted overlaps with the pairs kept from the step before. The caller has to
 * confirm an enter through MarkDelivered; until then the pair enters again on every step it
 * overlaps, and its end is not reported.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

void TriggerTracker::Update(std::vector<Pair> overlapping, std::vector<Event>& events) {
  std::sort(overlapping.begin(), overlapping.end());
  overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());

  std::vector<Event> enters, stays;
  std::map<Pair, bool> next;
  auto old = pairs_.begin();
  for (const Pair& p : overlapping) {
    // Both sides are sorted, so one pass is enough: with {1,2} and {1,5} kept and only {1,5}
    // overlapping now, {1,2} is passed here and {1,5} matches below.
    while (old != pairs_.end() && old->first < p) {
      if (old->second) events.push_back({old->first, Phase::Exit});
      ++old;
    }
    if (old != pairs_.end() && old->first == p) {
      // A pair whose enter never reached anyone (its collider left mid-delivery) is not continued.
      if (old->second) stays.push_back({p, Phase::Stay});
      else enters.push_back({p, Phase::Enter});
      next.emplace_hint(next.end(), p, old->second);
      ++old;
    } else {
      enters.push_back({p, Phase::Enter});
      next.emplace_hint(next.end(), p, false);
    }
  }
  for (; old != pairs_.end(); ++old)
    if (old->second) events.push_back({old->first, Phase::Exit});
  events.insert(events.end(), enters.begin(), enters.end());
  events.insert(events.end(), stays.begin(), stays.end());
  pairs_ = std::move(next);
}

void TriggerTracker::Remove(uint32_t id, std::vector<Event>& exits) {
  // The id can be in either half of a pair, so the whole map is scanned.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == id || it->first.second == id) {
      if (it->second) exits.push_back({it->first, Phase::Exit});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void TriggerTracker::MarkDelivered(Pair pair) {
  auto it = pairs_.find(pair);
  if (it != pairs_.end()) it->second = true;
}
