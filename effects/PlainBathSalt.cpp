#include "effects/PlainBathSalt.h"

#include "bath/Controller.h"

Routine PlainBathSalt::AnimationIn() {
  if (Washing::Controller* c = Washing::Controller::controller.get())
    if (c->BathManager) c->BathManager->ChangeEffect(_bathType);
  co_await BathSaltAnimation::AnimationIn();
}
