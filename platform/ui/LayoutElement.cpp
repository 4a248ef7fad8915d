/*
 * Gives an object without a RectTransform a zero-size one, anchored position taken from its local
 * position.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void LayoutElement::Awake() {
  if (GetComponent<RectTransform>()) return;
  auto* rt = gameObject()->AddComponent<RectTransform>();
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = transform()->localPosition.xy();
}
