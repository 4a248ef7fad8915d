#pragma once
// Turns SDL events into the engine's input: the left mouse button and every finger go to the
// engine's pointer model (platform/core/TouchPointer.h: the newest finger is the pointer, resting
// fingers and wobbles are forgiven), keys map to KeyCode (Escape and the Android back key are the
// device's back key). Positions are flipped so the engine's origin is the bottom-left pixel.

#include <SDL_events.h>

#include "platform/core/Input.h"

// The engine key of an SDL key; KeyCode::None for keys the engine does not know.
KeyCode KeyFromSdl(SDL_Keycode key);

class SdlInput {
 public:
  // Feeds one event into the current engine's input. `width` and `height` are the screen's size in
  // pixels; window coordinates are taken to be pixels. Returns true when the event was input.
  bool Handle(const SDL_Event& event, int width, int height);

  // The engine's id of a finger of a touch device.
  static int64_t FingerKey(SDL_TouchID touch, SDL_FingerID finger);

 private:
  Vector2 FromWindow(float x, float y, int height) const { return {x, static_cast<float>(height - 1) - y}; }
};
