#pragma once
// PlainBathSalt: the show of a bath salt whose own show is not there yet. Its entry gives the
// showers the salt's look and the bath the salt's colour (water, foam, emitters) and then ends as
// the base entry does; its exit is the base exit, which takes the bath back to the default. A bath
// salt's own show replaces it.

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"

class PlainBathSalt : public BathSaltAnimation {
  COMPONENT(PlainBathSalt)

 public:
  BathManager::BathItemColor _bathType = BathManager::BathItemColor::DEFAULT;

 protected:
  Routine AnimationIn() override;
};
