#pragma once
// ScrollNoCanvas: a list of world-space objects scrolled along one axis by dragging, with a physical
// fling and limits. The items hang below (VERTICAL) or to the left (HORIZONTAL) of a container,
// _itemDistance apart; dragging on this object's box moves the container after the finger (smoothly),
// letting go flings it with the drag's speed, and it never leaves the range [0, e] with
//   e = _itemDistance * items - (half the view along the axis + 2 * _itemDistance).
// The list is idle until it holds at least two items.

#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

class ScrollNoCanvas : public Behaviour {
  COMPONENT(ScrollNoCanvas)

 public:
  enum class ScrollType { VERTICAL = 0, HORIZONTAL = 1 };

  // The container's body.
  static constexpr float kContainerMass = 0.1f;
  static constexpr float kContainerDrag = 0.5f;
  static constexpr float kContainerAngularDrag = 0.05f;
  // Force of a fling per unit of drag speed.
  static constexpr float kFlingForce = 5;

  ScrollType _scrollType = ScrollType::VERTICAL;
  Ref<Transform> _itemContainer;
  float _itemDistance = 1.2f;
  float _dragSmoothTime = 0.25f;
  // Uniform scale of the items; 0 keeps the templates' scale.
  float _itemSize = 0;
  std::vector<Ref<GameObject>> _items;
  // State of the smoothing towards the drag position.
  Vector3 _dragVelocity;
  Ref<BoxCollider2D> Collider;
  float _scrollOffset = 0;
  bool _canDragUp = false, _canDragDown = false;
  Ref<Transform> _firstChild, _lastChild;
  Vector3 _containerStartingPos;
  Ref<Rigidbody2D> _containerRB;
  Vector3 _dragPosition;
  bool _isForceAdded = false;
  // Half the visible extent along the scroll axis.
  float _orthographicSize = 0;
  float _zOffset = -0.1f;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // Replaces the list's content with clones of the templates.
  void LoadNewItems(const std::vector<Ref<GameObject>>& listItems, std::optional<float> itemDistance = std::nullopt,
                    std::optional<float> itemSize = std::nullopt);

  // The upper limit of the container's coordinate along the axis.
  float ScrollLimit() const;

 private:
  int Axis() const { return _scrollType == ScrollType::HORIZONTAL ? 0 : 1; }
  float PointerOnAxis() const;
  void Rebuild();
  void FindEnds();
};
