#pragma once
// A drawing group: everything drawn by this object and its descendants sorts as one unit among
// the other items of its sorting layer, at the group's own sorting layer, order and depth; inside
// the group the items sort by their own keys. Groups may nest.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"

class SortingGroup : public Behaviour {
  COMPONENT(SortingGroup)

 public:
  SortingGroup();
  // A copy is a different group.
  SortingGroup(const SortingGroup& o);

  int sortingLayer = 0;
  int sortingOrder = 0;

  uint32_t unit() const { return unit_; }

  void OnEnable() override;
  void OnDisable() override;

  // How many groups are enabled now (in any engine); none means sort keys need no hierarchy walk.
  static int enabledCount();

 private:
  uint32_t unit_;
};

// The sort key of an item drawn by `renderer` with its own sorting layer and order: depth from the
// renderer's world z, and the enclosing enabled drawing groups (the renderer's object included).
DrawSortKey SortKeyFor(const Component& renderer, int sortingLayer, int sortingOrder);
// The same with a depth the caller already knows.
DrawSortKey SortKeyFor(const Component& renderer, int sortingLayer, int sortingOrder, float depth);
