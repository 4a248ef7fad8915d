#pragma once
// The real "Washing" scene played with one finger at one physics step a frame, so a count of frames
// on the character is a count of scrubbing steps: the finger goes down, glides in even steps, scrubs
// in small circles and comes up.

#include <cmath>

#include "bath/WashingSceneFixture.h"

class BathFingerTest : public WashingSceneTest {
 protected:
  static constexpr float kStep = Engine::kFixedDeltaTime;
  Vector2 finger{};

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kStep);
  }
  static Vector2 At(const GameObject* go) {
    Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }
  void Down(Vector2 world) {
    finger = world;
    Input::FeedPointerDown(Screen(world));
    Steps(1);
  }
  void Glide(Vector2 to, int frames = 10) {
    const Vector2 from = finger;
    for (int i = 1; i <= frames; ++i) {
      finger = from + (to - from) * (static_cast<float>(i) / frames);
      Input::FeedPointerMove(Screen(finger));
      Steps(1);
    }
  }
  void Up() {
    Input::FeedPointerUp(Screen(finger));
    Steps(1);
  }
  // Scrubs where the finger is, then rests it back at the middle.
  void Scrub(int steps) {
    const Vector2 centre = finger;
    for (int i = 0; i < steps; ++i) {
      const float a = static_cast<float>(i) * 0.7f;
      Input::FeedPointerMove(Screen(centre + Vector2{0.15f * std::cos(a), 0.15f * std::sin(a)}));
      Steps(1);
    }
    finger = centre;
    Input::FeedPointerMove(Screen(finger));
  }
};
