#pragma once
// Pointer and keyboard. A backend (or a test) feeds raw events between frames; at the start of each
// frame the engine latches them into the state read by the game during that frame.

#include <cstdint>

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
// Button 0 is the pointer: the mouse button or the newest finger (see TouchPointer.h).
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

// Feeding, by a backend or a test. Positions are screen pixels with the origin at the bottom left.
// The mouse (its left button):
void FeedPointerMove(Vector2 screenPosition);
void FeedPointerDown(Vector2 screenPosition);
void FeedPointerUp(Vector2 screenPosition);
// Fingers, each known by its own id while it is down:
void FeedFingerDown(int64_t finger, Vector2 screenPosition);
void FeedFingerMove(int64_t finger, Vector2 screenPosition);
void FeedFingerUp(int64_t finger, Vector2 screenPosition);
// The display's density in screen pixels per millimetre, for the tap tolerance (0: unknown).
void SetPixelsPerMillimetre(float density);
void FeedKeyDown(KeyCode key);
void FeedKeyUp(KeyCode key);
}  // namespace Input
