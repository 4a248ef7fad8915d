#pragma once
// A pressable element: a press and a release on it (not turned into a scroll drag) run onClick.
// While pressed, and while not interactable, its graphic is tinted.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

class Graphic;

class Button : public Behaviour {
  COMPONENT(Button)

 public:
  Button() { receivesUpdates_ = false; }

  bool interactable = true;
  EventList onClick;

  enum class Transition { None, ColorTint };
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // null: the graphic on the same object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressed_; }
  // Interactable itself and not inside a CanvasGroup that forbids clicks.
  bool IsInteractable() const;

  // Driven by the interface system.
  void SetPressed(bool pressed);
  // Runs onClick when interactable.
  void Click();
  // Puts the tint in line with the current state.
  void RefreshTint();

  void OnDisable() override;

 private:
  bool pressed_ = false;
};
