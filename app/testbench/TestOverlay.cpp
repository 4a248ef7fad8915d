/*
 * Polls key C to close either overlay; the first also replaces both animation routines with plain
 * waits.
 */
#include "app/testbench/TestOverlay.h"

#include "platform/core/Input.h"

Routine TestOverlay::InAnimation() { co_await NextFrame(); }

Routine TestOverlay::OutAnimation() {
  co_await Wait(1.0f);
  co_await NextFrame();
}

void TestOverlay::Update() {
  if (Input::GetKeyDown(KeyCode::C)) CloseOverlay();
}

void TestOverlay2::Update() {
  if (Input::GetKeyDown(KeyCode::C)) CloseOverlay();
}
