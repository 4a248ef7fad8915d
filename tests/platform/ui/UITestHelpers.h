#pragma once
// Helpers for the interface tests: canvases and elements in a few lines, and pointer gestures.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// An element with a RectTransform under `parent`, anchored at the parent's centre by default.
inline RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size = {100, 100},
                               Vector2 position = {0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return rt;
}

inline Canvas* MakeOverlayCanvas(const char* name = "Canvas") {
  GameObject* go = GameObject::Create(name);
  return go->AddComponent<Canvas>();
}
