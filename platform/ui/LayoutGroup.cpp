/*
 * Holds what the layout groups share: choosing which children take part, measuring them and
 * turning the alignment into fractions. Measuring can recurse, since a child that is itself a
 * layout group is asked for its own preferred size.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

void LayoutGroup::CollectChildren(RectTransform& self, std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* c : self.transform()->children()) {
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* le = go->GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its ignoreLayout does not keep the child out.
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
}

Vector2 LayoutGroup::ChildCurrentSize(const RectTransform& child) {
  // A child anchored at a point has exactly its sizeDelta; a stretched one what the last layout gave it.
  if (child.anchorMin == child.anchorMax) return child.sizeDelta;
  return child.rect().size();
}

Vector2 LayoutGroup::ChildPreferredSize(RectTransform& child) {
  GameObject* go = child.gameObject();
  Vector2 size{};
  bool haveW = false, haveH = false;
  auto* le = go->GetComponent<LayoutElement>();
  if (le && !le->enabled()) le = nullptr;
  if (le && le->preferredWidth >= 0) size.x = le->preferredWidth, haveW = true;
  if (le && le->preferredHeight >= 0) size.y = le->preferredHeight, haveH = true;
  // Each axis falls back separately: an element that sets just a preferred width still gets its
  // height from the group or graphic. An enabled layout group wins over a graphic on the same
  // object.
  if (!haveW || !haveH) {
    Vector2 asked{};
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) asked = group->PreferredSize(child);
    else if (auto* g = go->GetComponent<Graphic>(); g && g->enabled()) asked = g->PreferredSize(child.rect());
    if (!haveW) size.x = asked.x;
    if (!haveH) size.y = asked.y;
  }
  if (le) {
    size.x = std::max(size.x, le->minWidth);
    size.y = std::max(size.y, le->minHeight);
  }
  return size;
}

// Relies on the anchors being numbered three to a row from the upper left: value 5 gives 1 across
// and 0.5 down.
float LayoutGroup::AlignX() const { return (static_cast<int>(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return (static_cast<int>(childAlignment) / 3) * 0.5f; }
