/*
 * Turns one frame of pointer input into hook calls on the behaviours of world colliders. OnInput
 * finds the collider under the pointer, hands presses and releases to Press and Release, then
 * compares the hit with the last one to send exit and enter. pressed_ carries the pressed collider
 * from Press to Release across frames, and hovered_ keeps the last hit.
 */
#include "platform/physics/PointerRouter.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/TouchPointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EventHooks.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
template <class F>
void Send(Collider2D* collider, const char* hook, F&& f) {
  if (!collider) return;
  std::vector<Behaviour*> receivers;
  EventHooks::AppendBehaviours(collider->gameObject(), receivers);
  EventHooks::CallAll(receivers, hook, f);
}
}  // namespace

void PointerRouter::OnInput() {
  Engine& engine = Engine::current();
  const Engine::InputState& input = engine.input;

  // Stays null without a world or a main camera, which counts as pointing at nothing: a hovered
  // collider then gets its exit.
  Collider2D* hit = nullptr;
  PhysicsWorld* world = engine.FindSystem<PhysicsWorld>();
  if (Camera* camera = Camera::main(); world && camera) {
    Vector3 p = camera->ScreenToWorldPoint(Vector3(input.pointer));
    hit = world->OverlapPoint(p.xy());
  }

  if (input.down && input.up) {
    // Both in one frame: a release then a new press if the pointer is still down, else a quick tap.
    if (input.held) {
      Release(hit);
      Press(hit);
    } else {
      Press(hit);
      Release(hit);
    }
  } else if (input.down) {
    Press(hit);
  } else if (input.up) {
    Release(hit);
  } else if (input.held) {
    Send(pressed_.get(), "OnPointerDrag", [](Behaviour* b) { b->OnPointerDrag(); });
  }

  Collider2D* previous = hovered_.get();
  if (previous != hit) {
    // Stored before the hooks run, so hovered() already gives the new collider inside them.
    hovered_ = hit;
    Send(previous, "OnPointerExit", [](Behaviour* b) { b->OnPointerExit(); });
    Send(hit, "OnPointerEnter", [](Behaviour* b) { b->OnPointerEnter(); });
  }
}

void PointerRouter::Press(Collider2D* hit) {
  if (Engine::current().input.pointerOverUI) {
    pressed_ = nullptr;
    return;
  }
  pressed_ = hit;
  Send(hit, "OnPointerDown", [](Behaviour* b) { b->OnPointerDown(); });
}

void PointerRouter::Release(Collider2D* hit) {
  Collider2D* pressed = pressed_.get();
  // Cleared before the hooks run, so pressed() is null inside OnPointerClick and OnPointerUp.
  pressed_ = nullptr;
  if (!pressed) return;
  Engine& engine = Engine::current();
  const bool click = !TouchPointer::ReleaseCancelled(engine) && (pressed == hit || TouchPointer::ReleaseIsTap(engine));
  if (click) Send(pressed, "OnPointerClick", [](Behaviour* b) { b->OnPointerClick(); });
  Send(pressed, "OnPointerUp", [](Behaviour* b) { b->OnPointerUp(); });
}
