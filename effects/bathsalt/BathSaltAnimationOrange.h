#pragma once
// The orange bath salt's show: orange decorations around the bath from the show's start, and orange
// water. The showers take their plain look again, whatever the show before left them as; at the
// exit the decorations fade in 0.15 s.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationOrange : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationOrange)

 public:
  static constexpr float kFade = 0.15f;

  std::vector<Ref<SpriteRenderer>> _sprites;
  BathManager::BathItemColor _bathType = BathManager::BathItemColor::ORANGE;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
};
