#pragma once
// The bath products: what a picked item becomes in the bath. A product names its show's template
// (AnimatedObject, an object carrying one kind of BathSaltAnimation); the change routine clones the
// show, makes it the controller's SummonedItemAnimation and plays it. The show's routine belongs to
// the product, so destroying the product stops it, while the phases the show starts belong to the
// show.
//
// Bathsalt: the ball. It arrives at (0.61, 0, 0) with scale 0 (the controller grows and fades it)
// and starts its show 0.4 s after its first frame.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class BathSaltAnimation;
class Item;

class BathItem : public Behaviour {
 public:
  BathItem() { receivesUpdates_ = false; }

  // The show's template.
  Ref<BathSaltAnimation> AnimatedObject;
  // Read by the ball animation of the controller.
  bool HasItemIntro = false;

  // Each kind starts its show.
  virtual void ApplyEffects() = 0;

  // The product template of the item in the controller's catalogue, or null.
  static BathItem* ItemToSummon(const Item* item);
  void InstantiateAnimatedObject();

 protected:
  Routine ChangeItem();
};

class Bathsalt : public BathItem {
  COMPONENT(Bathsalt)

 public:
  static constexpr Vector3 kArrival{0.61f, 0, 0};
  static constexpr float kShowDelay = 0.4f;

  void Awake() override;
  void Start() override;
  void ApplyEffects() override;

 private:
  Routine StartAnimation();
};
