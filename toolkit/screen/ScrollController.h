#pragma once
// ScrollController: a thin layer over the user interface's scroll view that fills its content
// container with item objects (laid out by the container's vertical layout) and relays the start
// and end of a drag to scene actions.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

class ScrollController : public Behaviour {
  COMPONENT(ScrollController)

 public:
  ScrollController() { receivesUpdates_ = false; }

  Ref<RectTransform> _contentContainer;
  float _scaleMultiplier = 1;
  EventList _beginScrolling, _endScrolling;
  Ref<VerticalLayoutGroup> _verticalLayoutGroup;
  Ref<ScrollRect> _scrollRect;

  // Finds the scroll view below the object and the container's layout, and listens to the drags.
  void Awake() override;

  // Replaces the container's children with the items (or clones of them), in order, each scaled by
  // _scaleMultiplier and put at depth zOffset; the layout spaces them `spacing` apart.
  void PopulateContainer(const std::vector<GameObject*>& items, bool instantiate = true, float zOffset = 0,
                         float spacing = 75);
  RectTransform* GetContentContainer() const { return _contentContainer.get(); }
  void ToogleScrolling(bool vertical, bool horitzontal);
  // Arranges the container's children now instead of at the next layout.
  void ForceLayoutUpdate();

  // The scroll view's drag relays.
  void OnBeginDrag() { _beginScrolling.Invoke(); }
  void OnEndDrag() { _endScrolling.Invoke(); }
};
