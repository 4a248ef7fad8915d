#pragma once
// Clock values of the current frame. "Real" time is the unscaled frame time the engine is stepped
// with (the wall clock in a window, the fixed frame time headless).

namespace Time {
// Game seconds of this frame (scaled); the fixed step inside FixedUpdate and physics callbacks.
float deltaTime();
// Real seconds of this frame (unscaled).
float unscaledDeltaTime();
// Game seconds since start (scaled).
float time();
// Real seconds since start (unscaled).
float unscaledTime();
float realtimeSinceStartup();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time
