#pragma once
// A fresh engine per test with helpers to build physics objects, and a behaviour that records every
// physics and pointer hook it receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointerRouter.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

// Records hooks as "Hook:otherName" (contacts) or "Hook" (pointer).
class ContactLog : public Behaviour {
  COMPONENT(ContactLog)

 public:
  std::vector<std::string> events;
  std::vector<Collision2D> collisions;  // copies; their pointers are only for comparison

  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  int CountPrefix(const std::string& prefix) const {
    int n = 0;
    for (auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  void OnTriggerEnter2D(Collider2D* other) override { events.push_back("Enter:" + other->name()); }
  void OnTriggerStay2D(Collider2D* other) override { events.push_back("Stay:" + other->name()); }
  void OnTriggerExit2D(Collider2D* other) override { events.push_back("Exit:" + other->name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("Collision:" + c.collider->name());
    collisions.push_back(c);
  }
  void OnPointerDown() override { events.push_back("Down"); }
  void OnPointerDrag() override { events.push_back("Drag"); }
  void OnPointerUp() override { events.push_back("Up"); }
  void OnPointerClick() override { events.push_back("Click"); }
  void OnPointerEnter() override { events.push_back("PointerEnter"); }
  void OnPointerExit() override { events.push_back("PointerExit"); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;

  PhysicsWorld& world() { return engine.GetSystem<PhysicsWorld>(); }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  GameObject* Object(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    return go;
  }

  // An object with a box collider (and a ContactLog); a body of that type when given.
  BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size, bool trigger = false) {
    GameObject* go = Object(name, position);
    go->AddComponent<ContactLog>();
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  Rigidbody2D* Body(Component* on, RigidbodyType2D type) {
    auto* rb = on->gameObject()->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
  }
  static ContactLog* LogOf(Component* c) { return c->GetComponent<ContactLog>(); }

  // A main camera at the origin showing 10 units of height on the 1280 x 720 screen.
  Camera* MainCamera() {
    GameObject* go = Object("Main Camera", {0, 0, -10});
    go->tag = "MainCamera";
    return go->AddComponent<Camera>();
  }
  Vector2 ScreenOf(Vector2 worldPoint) {
    Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(worldPoint));
    return {s.x, s.y};
  }
  void PressAt(Vector2 worldPoint) { Input::FeedPointerDown(ScreenOf(worldPoint)); }
  void MoveTo(Vector2 worldPoint) { Input::FeedPointerMove(ScreenOf(worldPoint)); }
  void ReleaseAt(Vector2 worldPoint) { Input::FeedPointerUp(ScreenOf(worldPoint)); }
};
