/*
 * Sorts SDL's mouse, finger and key events and feeds them to Input, returning true for those it
 * passed on. Handle drops the copies SDL makes of one device's events for another, so that a press
 * counts once. Points go through FromWindow and keys through KeyFromSdl. Nothing is remembered
 * between events.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

KeyCode KeyFromSdl(SDL_Keycode key) {
  // The three range tests rely on KeyCode keeping letters, digits and function keys in unbroken
  // order, as SDL does: SDLK_c is 2 past SDLK_a and becomes A + 2. Reordering the enum would break
  // them.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

// Depends on its arguments alone, so the down, move and up events of one finger carry the same id.
int64_t SdlInput::FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
  // One id per finger of every touch device (most machines have one device, whose ids pass as they are).
  const uint64_t f = static_cast<uint64_t>(finger), t = static_cast<uint64_t>(touch);
  return static_cast<int64_t>(f ^ (t * 0x9E3779B97F4A7C15ull) ^ (t >> 7));
}

bool SdlInput::Handle(const SDL_Event& e, int width, int height) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Input::FeedPointerDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), height));
      else
        Input::FeedPointerUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), height));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Input::FeedPointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), height));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL's finger copies of the mouse: the mouse events already said it.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // Finger positions run from 0 to 1 inclusive: 1 is the last pixel, not one past it.
      const float x = std::clamp(e.tfinger.x * width, 0.0f, static_cast<float>(std::max(0, width - 1)));
      // With a height of 600, y = 1 gives 600, is held at 599 and becomes 0 in FromWindow, the
      // bottom row. The inner max keeps the upper limit from falling below the lower one, which
      // std::clamp does not allow.
      const float y = std::clamp(e.tfinger.y * height, 0.0f, static_cast<float>(std::max(0, height - 1)));
      const Vector2 p = FromWindow(x, y, height);
      const int64_t id = FingerKey(e.tfinger.touchId, e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        Input::FeedFingerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        Input::FeedFingerMove(id, p);
      else
        Input::FeedFingerUp(id, p);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key repeats its down event; passing that on would feed further presses.
      if (e.key.repeat) return false;
      const KeyCode key = KeyFromSdl(e.key.keysym.sym);
      if (key == KeyCode::None) return false;
      if (e.type == SDL_KEYDOWN)
        Input::FeedKeyDown(key);
      else
        Input::FeedKeyUp(key);
      return true;
    }
    default: return false;
  }
}
