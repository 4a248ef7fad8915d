#include "app/LoadingGif.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void LoadingGif::Update() {
  if (t > time) {
    t -= time;
    // Clockwise about the view axis is a negative angle.
    transform()->Rotate({0, 0, -angle});
  }
  t += Time::deltaTime();
}
