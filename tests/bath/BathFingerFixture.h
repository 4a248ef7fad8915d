#pragma once
// The real "Washing" scene played with one finger at one physics step a frame, so a count of frames
// on the character is a count of scrubbing steps: the finger goes down, glides in even steps, scrubs
// in small circles and comes up.

#include <algorithm>
#include <cmath>
#include <string>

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
  // Scrolls the open list with slow pushes (held still before letting go, so it does not fling past)
  // until the listed item of that name is well in view, and taps it; false if it is not listed.
  bool TapListedItem(const char* category, const std::string& name) {
    OpenCategory(category);
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == name + "(Clone)") wanted = item;
    if (!wanted) return false;
    for (int push = 0; push < 12; ++push) {
      const float y = wanted->transform()->position().y;
      if (y >= -1.8f && y <= 1.8f) break;
      const float by = std::clamp(-y, -1.5f, 1.5f);
      const Vector2 from{wanted->transform()->position().x, by > 0 ? -0.75f : 0.75f};
      Down(from);
      Glide(from + Vector2{0, by}, 25);
      Steps(10);
      Up();
      Steps(40);
    }
    Tap(wanted->gameObject());
    return true;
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
