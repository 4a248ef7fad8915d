#pragma once
// Turns SDL events into the engine's input: mouse button 0 and the first finger are the pointer,
// keys map to KeyCode (Escape and the Android back key are the device's back key). Positions are
// flipped so the engine's origin is the bottom-left pixel.

#include <SDL_events.h>

#include "platform/core/Input.h"

// The engine key of an SDL key; KeyCode::None for keys the engine does not know.
KeyCode KeyFromSdl(SDL_Keycode key);

class SdlInput {
 public:
  // Feeds one event into the current engine's input. `width` and `height` are the screen's size in
  // pixels; window coordinates are taken to be pixels. Returns true when the event was input.
  bool Handle(const SDL_Event& event, int width, int height);

 private:
  Vector2 FromWindow(float x, float y, int height) const { return {x, static_cast<float>(height - 1) - y}; }

  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};
