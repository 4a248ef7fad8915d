/*
 * Fills a scroll view's container and passes its drag events on. Awake looks up the references
 * left unset and hooks the two relays; PopulateContainer can then be called whenever the content
 * changes, and ForceLayoutUpdate when positions are needed at once.
 */
#include "toolkit/screen/ScrollController.h"

#include "platform/base/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/LayoutElement.h"

namespace {
// True when the list already holds an action aimed at this object (a clone brings its original's).
bool Targets(const EventList& list, const Object* target) {
  for (const auto& e : list.entries())
    if (e.target.object() == target) return true;
  return false;
}
}  // namespace

void ScrollController::Awake() {
  if (!_scrollRect) _scrollRect = GetComponentInChildren<ScrollRect>(true);
  if (!_verticalLayoutGroup && _contentContainer) _verticalLayoutGroup = _contentContainer->GetComponent<VerticalLayoutGroup>();
  if (ScrollRect* scroll = _scrollRect.get()) {
    // Adding a second relay for this object would raise the scene actions twice per drag.
    if (!Targets(scroll->onBeginDrag, this)) scroll->onBeginDrag.Add(this, &ScrollController::OnBeginDrag);
    if (!Targets(scroll->onEndDrag, this)) scroll->onEndDrag.Add(this, &ScrollController::OnEndDrag);
  }
}

void ScrollController::PopulateContainer(const std::vector<GameObject*>& items, bool instantiate, float zOffset,
                                         float spacing) {
  if (_verticalLayoutGroup) _verticalLayoutGroup->spacing = spacing;
  RectTransform* container = _contentContainer.get();
  if (!container) {
    Log::Error("The ScrollController needs to have a Content Container defined.");
    return;
  }
  // The old children go before the items come in. With instantiate false, an item must therefore
  // not already be in this container, or it is destroyed here as well.
  for (Transform* child : container->transform()->children()) Destroy(child->gameObject());
  for (GameObject* item : items) {
    if (!item) continue;
    GameObject* entry = instantiate ? Instantiate(item) : item;
    if (!entry) continue;
    if (!entry->GetComponent<LayoutElement>()) entry->AddComponent<LayoutElement>();
    Transform* t = entry->transform();
    t->SetParent(container->transform(), false);
    // Multiplies the item's own scale: 2 with a multiplier of 0.5 becomes 1.
    t->SetLocalScale(t->localScale * _scaleMultiplier);
    // Only the depth matters here, since the vertical layout places the entries.
    t->SetLocalPosition({0, 0, zOffset});
  }
}

void ScrollController::ToogleScrolling(bool vertical, bool horitzontal) {
  if (ScrollRect* scroll = _scrollRect.get()) {
    scroll->vertical = vertical;
    scroll->horizontal = horitzontal;
  }
}

void ScrollController::ForceLayoutUpdate() {
  if (_verticalLayoutGroup && _contentContainer) _verticalLayoutGroup->Arrange(*_contentContainer);
}
