#pragma once
// BigPlayOverlay: a full-screen layer that brings in one big play button. Hidden when created;
// Show() makes it visible, and after a second the button pops in, starts breathing and can be
// pressed. Every time the layer becomes visible the button starts disabled and at scale 0.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/AppDefaultButton.h"

class BigPlayOverlay : public Behaviour {
  COMPONENT(BigPlayOverlay)

 public:
  Ref<AppDefaultButton> _playButton;
  // The button's x scale when the overlay was created; it pops in to this on all axes.
  float _playButtonInitialScale = 1;

  static constexpr float kEntranceDelay = 1;
  static constexpr float kPopTime = 0.7f;

  void Awake() override;
  void OnEnable() override;

  void Show();
  void Hide();

 private:
  Routine Entrance();
  bool awoken_ = false;
};
