/*
 * Decides whether a button accepts clicks and passes the matching tint to its graphic. Press state
 * comes in through SetPressed, which refreshes the tint at once, while Click checks
 * interactability again before invoking onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Tested after the group's own interactable flag, so a group that ignores its parents can
    // still refuse clicks itself.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  RefreshTint();
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) g = GetComponent<Graphic>();
  if (!g) return;
  if (transition == Transition::None) {
    g->SetStateTint(Color::white());
    return;
  }
  if (!IsInteractable()) g->SetStateTint(disabledColor);
  else g->SetStateTint(pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
  pressed_ = false;
  Graphic* g = targetGraphic.get();
  if (!g) g = GetComponent<Graphic>();
  // Clears any pressed or disabled tint, which would otherwise stay on the graphic.
  if (g) g->SetStateTint(Color::white());
}
