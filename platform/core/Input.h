#pragma once
// Pointer and keyboard. A backend (or a test) feeds raw events between frames; at the start of each
// frame the engine latches them into the state read by the game during that frame.

#include "platform/base/Math.h"

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

namespace Input {
// Pointer position in screen pixels (origin at the bottom left).
Vector3 mousePosition();
// Button 0 is the pointer (mouse button or first touch).
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

// Feeding, by a backend or a test. Positions are screen pixels with the origin at the bottom left.
void FeedPointerMove(Vector2 screenPosition);
void FeedPointerDown(Vector2 screenPosition);
void FeedPointerUp(Vector2 screenPosition);
void FeedKeyDown(KeyCode key);
void FeedKeyUp(KeyCode key);
}  // namespace Input
