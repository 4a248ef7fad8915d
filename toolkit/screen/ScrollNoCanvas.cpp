/*
 * Scrolls a container of cloned items along one axis, by pointer and by physics. Pressing stores
 * the grip offset, dragging sets _dragPosition, and Update eases the container towards it;
 * releasing adds a force to the container's rigid body, which then carries it on. _isForceAdded
 * tells which of the two moves it. Update also refreshes the flags that say which way a drag may
 * go and keeps the container between 0 and ScrollLimit.
 */
#include "toolkit/screen/ScrollNoCanvas.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "toolkit/math/SmoothDamp.h"

namespace {
float& Along(Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollNoCanvas::Start() {
  if (!Collider) Collider = GetComponent<BoxCollider2D>();
  if (Camera* cam = Camera::main()) {
    _orthographicSize = cam->orthographicSize;
    // From here on the field holds half the view along the scroll axis: size 5 at aspect 1.6
    // becomes 8 for a horizontal list.
    if (_scrollType == ScrollType::HORIZONTAL) _orthographicSize *= cam->aspect();
  }
  if (!_itemContainer) return;
  _containerStartingPos = _itemContainer->position();
  // The target starts where the container stands, so nothing eases before the first drag.
  _dragPosition = _containerStartingPos;
  Rigidbody2D* body = _itemContainer->GetComponent<Rigidbody2D>();
  if (!body) body = _itemContainer->gameObject()->AddComponent<Rigidbody2D>();
  body->bodyType = RigidbodyType2D::Dynamic;
  body->mass = kContainerMass;
  body->drag = kContainerDrag;
  body->angularDrag = kContainerAngularDrag;
  body->gravityScale = 0;
  // Freezing the other axis keeps a fling on the scroll line.
  body->constraints = _scrollType == ScrollType::HORIZONTAL ? RigidbodyConstraints2D::FreezePositionY
                                                            : RigidbodyConstraints2D::FreezePositionX;
  _containerRB = body;
  if (!_items.empty()) Rebuild();
}

void ScrollNoCanvas::LoadNewItems(const std::vector<Ref<GameObject>>& listItems, std::optional<float> itemDistance,
                                  std::optional<float> itemSize) {
  _items.clear();
  // The sign is dropped because Rebuild does the subtracting. An omitted distance or size keeps
  // its earlier value.
  if (itemDistance) _itemDistance = std::fabs(*itemDistance);
  if (itemSize) _itemSize = std::fabs(*itemSize);
  _items = listItems;
  Rebuild();
}

void ScrollNoCanvas::Rebuild() {
  // Cleared first so that no pointer to a destroyed item is kept; while both are null, Update
  // searches for the ends instead of scrolling.
  _firstChild = nullptr;
  _lastChild = nullptr;
  if (!_itemContainer) return;
  for (Transform* child : _itemContainer->children()) Destroy(child->gameObject());
  if (_containerRB) {
    _containerRB->SetVelocity({0, 0});
    _containerRB->SetAngularVelocity(0);
  }
  const int axis = Axis();
  std::vector<Transform*> made;
  int k = 0;
  for (const auto& item : _items) {
    if (!item) continue;
    // An empty entry takes no slot. The first clone sits one whole distance from the container:
    // with distance 2 and the container at 0, the items lie at -2, -4 and -6.
    ++k;
    GameObject* clone = Instantiate(item.get(), _itemContainer.get(), false);
    if (!clone) continue;
    Transform* t = clone->transform();
    // Size 0 leaves each clone at its own scale.
    if (_itemSize != 0) t->SetLocalScale({std::fabs(_itemSize), std::fabs(_itemSize), 0});
    Vector3 at = _itemContainer->position();
    Along(at, axis) -= k * _itemDistance;
    at.z = 0;
    t->SetPosition(at);
    t->SetLocalPosition({t->localPosition.x, t->localPosition.y, _zOffset});
    made.push_back(t);
  }
  if (made.size() >= 2) {
    _firstChild = made.front();
    _lastChild = made.back();
  }
}

void ScrollNoCanvas::FindEnds() {
  if (!_itemContainer) return;
  // Runs every frame while the list is idle: no allocation.
  Transform* first = nullptr;
  Transform* last = nullptr;
  for (Transform* c : _itemContainer->children()) {
    // Items that Rebuild has just discarded may still be listed, and must not be taken for the
    // ends.
    if (c->gameObject()->IsBeingDestroyed()) continue;
    if (!first) first = c;
    last = c;
  }
  if (first == last) return;  // fewer than two items
  _firstChild = first;
  _lastChild = last;
}

float ScrollNoCanvas::ScrollLimit() const {
  // Ten items at distance 2 with a half view of 5 give 20 - (5 + 4) = 11.
  return _itemDistance * static_cast<float>(_items.size()) - (_orthographicSize + 2 * _itemDistance);
}

float ScrollNoCanvas::PointerOnAxis() const {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  return Along(cam->ScreenToWorldPoint(Input::mousePosition()), Axis());
}

void ScrollNoCanvas::OnPointerDown() {
  if (!_itemContainer) return;
  // Keeps the grabbed spot under the pointer: container at 3 and pointer at 1 store 2, so a
  // pointer at 1.5 asks for 3.5.
  _scrollOffset = Along(_itemContainer->position(), Axis()) - PointerOnAxis();
}

void ScrollNoCanvas::OnPointerDrag() {
  if (!_itemContainer || (!_canDragUp && !_canDragDown)) return;
  const int axis = Axis();
  const Vector3 container = _itemContainer->position();
  const float wanted = PointerOnAxis() + _scrollOffset;
  const float current = Along(container, axis);
  // The flags come from the last Update. A refused move makes the present position the target,
  // which ends the easing there.
  const bool allowed = (wanted < current && _canDragDown) || (wanted > current && _canDragUp);
  if (allowed) {
    _dragPosition = container;
    Along(_dragPosition, axis) = wanted;
    _dragPosition.z = 0;
  } else {
    _dragPosition = container;
  }
  // Grabbing the list stops a running fling and hands the motion back to the easing in Update.
  if (_containerRB) _containerRB->SetVelocity({0, 0});
  _isForceAdded = false;
}

void ScrollNoCanvas::OnPointerUp() {
  if (!_itemContainer || !_containerRB) return;
  const int axis = Axis();
  const float target = Along(_dragPosition, axis), at = Along(_itemContainer->position(), axis);
  const float sign = target > at ? 1.0f : (target < at ? -1.0f : 0.0f);
  const Vector3 direction = transform()->TransformDirection(axis == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  // The direction comes from the distance still to go and the strength from the easing speed, so a
  // container that has reached its target gets no push.
  const float strength = sign * std::fabs(Along(_dragVelocity, axis)) * kFlingForce;
  _containerRB->AddForce(Vector2(direction.x, direction.y) * strength);
  _isForceAdded = true;
}

void ScrollNoCanvas::Update() {
  if (!_itemContainer) return;
  if (!_firstChild && !_lastChild) {
    FindEnds();
    return;
  }
  const int axis = Axis();
  Transform* container = _itemContainer.get();
  const Vector3 localAtStart = container->localPosition;
  // The limits are in local coordinates, while drag targets are in world coordinates.
  const float d = Along(localAtStart, axis);
  const float e = ScrollLimit();
  _canDragDown = d > 0;
  _canDragUp = d < e;

  // Skipped after a release, since easing to the old target would work against the fling.
  if (!(_dragPosition == container->position()) && !_isForceAdded) {
    container->SetPosition(SmoothDamp(container->position(), _dragPosition, _dragVelocity, _dragSmoothTime,
                                      kNoSpeedLimit, Time::deltaTime()));
    container->SetLocalPosition({container->localPosition.x, container->localPosition.y, _zOffset});
  }

  if (_containerRB) {
    const float speed = Along(_containerRB->velocity(), axis);
    // Stops the body at a limit only when it is heading outwards, so it can still move back in.
    if ((speed > 0 && !_canDragUp) || (speed < 0 && !_canDragDown)) _containerRB->SetVelocity({0, 0});
  }

  // Tests the position from the start of the frame, so a step past a limit made above is corrected
  // in the next frame.
  if (d < 0 || d > e) {
    // Back inside the limits; the other coordinate keeps its value from the start of the frame.
    Vector3 clamped = localAtStart;
    Along(clamped, axis) = d < 0 ? 0 : e;
    clamped.z = _zOffset;
    container->SetLocalPosition(clamped);
  }
}
