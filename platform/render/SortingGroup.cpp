/*
 * Numbers each drawing group and builds the sort keys that hold an item's enclosing groups. The
 * count of enabled groups lets SortKeyFor skip the walk up the hierarchy when there are none.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {
// Starts at 1 because unit 0 marks an item's own level in a key.
uint32_t NextUnit() {
  static uint32_t next = 1;
  return next++;
}
int& EnabledGroups() {
  static int count = 0;
  return count;
}
}  // namespace

SortingGroup::SortingGroup() : unit_(NextUnit()) { receivesUpdates_ = false; }

// With a shared unit, CompareDrawSortKeys would take two tied groups for one and mix their items.
SortingGroup::SortingGroup(const SortingGroup& o)
    : Behaviour(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder), unit_(NextUnit()) {
  receivesUpdates_ = false;
}

void SortingGroup::OnEnable() { ++EnabledGroups(); }
void SortingGroup::OnDisable() { --EnabledGroups(); }
int SortingGroup::enabledCount() { return EnabledGroups(); }

DrawSortKey SortKeyFor(const Component& renderer, int sortingLayer, int sortingOrder) {
  return SortKeyFor(renderer, sortingLayer, sortingOrder, renderer.transform()->position().z);
}

DrawSortKey SortKeyFor(const Component& renderer, int sortingLayer, int sortingOrder, float depth) {
  DrawSortKey key;
  key.group = sortingLayer;
  key.order = sortingOrder;
  key.depth = depth;
  if (SortingGroup::enabledCount() <= 0) return key;

  // Innermost first while walking up; the outermost kMaxGroups are kept.
  constexpr int kWalkLimit = 16;
  const SortingGroup* found[kWalkLimit];
  int n = 0;
  for (Transform* t = renderer.transform(); t && n < kWalkLimit; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<SortingGroup>();
    if (g && g->enabled()) found[n++] = g;
  }
  int keep = n < DrawSortKey::kMaxGroups ? n : DrawSortKey::kMaxGroups;
  key.groupCount = static_cast<uint8_t>(keep);
  for (int i = 0; i < keep; ++i) {
    // Reverses the walk so that the outermost group comes first. With five nested groups,
    // found[4], found[3] and found[2] are kept, and items of the two inner ones sort by their own
    // key within found[2].
    const SortingGroup* g = found[n - 1 - i];
    key.groups[i] = {g->sortingLayer, g->sortingOrder, g->transform()->position().z, g->unit()};
  }
  return key;
}
