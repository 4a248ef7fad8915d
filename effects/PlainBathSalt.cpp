#include "effects/PlainBathSalt.h"

#include "bath/Controller.h"
#include "bath/ShowerManager.h"

Routine PlainBathSalt::AnimationIn() {
  // The showers take the salt's look (blue and red make them vanish), then the bath its colour.
  ShowerManager::ChangeEffectIfAny(_bathType);
  if (Washing::Controller* c = Washing::Controller::controller.get())
    if (c->BathManager) c->BathManager->ChangeEffect(_bathType);
  co_await BathSaltAnimation::AnimationIn();
}
