/*
 * Brings a product and its show into the bath: waking puts the ball in place, starting it waits a
 * moment, and the change routine then clones the show and hands it to the controller. Without a
 * controller the show still plays, unregistered.
 */
#include "bath/BathItem.h"

#include "bath/BathItemsDataSO.h"
#include "bath/Controller.h"
#include "effects/BathSaltAnimation.h"
#include "inventory/Item.h"

BathItem* BathItem::ItemToSummon(const Item* item) {
  Washing::Controller* c = Washing::Controller::controller.get();
  if (!c || !c->BathItemsData) return nullptr;
  return c->BathItemsData->LoadItemData(item);
}

void BathItem::InstantiateAnimatedObject() { StartRoutine(ChangeItem()); }

Routine BathItem::ChangeItem() {
  // A product without a template brings no show.
  if (AnimatedObject) {
    BathSaltAnimation* show = Instantiate(AnimatedObject.get(), Vector3{}, Quaternion::identity());
    if (Washing::Controller* c = Washing::Controller::controller.get()) c->SummonedItemAnimation = show;
    // The show's phases are its own routines: gone with it, even while the product stays.
    if (show) show->StartRoutine(show->PlayAnimation());
  }
  co_await NextFrame();
}

void Bathsalt::Awake() {
  transform()->SetPosition(kArrival);
  // Scale zero hides the ball until SetSaltBathBall grows it.
  transform()->SetLocalScale({0, 0, 0});
}

void Bathsalt::Start() { StartRoutine(StartAnimation()); }

void Bathsalt::ApplyEffects() { StartRoutine(ChangeItem()); }

Routine Bathsalt::StartAnimation() {
  co_await Wait(kShowDelay);
  ApplyEffects();
}
