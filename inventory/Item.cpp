/*
 * Switches an item's price tag and quantity label on or off, and passes picks on to the callbacks
 * in Summoning, which is static and so shared by all items.
 */
#include "inventory/Item.h"

#include <string>

#include "app/BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TextMesh.h"

Item::SummonHooks Item::Summoning;

GameObject* Item::PriceTag() const {
  if (!PriceLabel) return nullptr;
  // A label without a parent counts as its own tag, so once PriceLabel is set Awake can use the
  // result unchecked.
  Transform* parent = PriceLabel->transform()->parent();
  return parent ? parent->gameObject() : PriceLabel->gameObject();
}

void Item::Awake() {
  if (!PriceLabel) return;
  GameObject* tag = PriceTag();
  if (BuildSettings::Free) {
    tag->SetActive(false);
    return;
  }
  tag->SetActive(Price != 0);
  PriceLabel->text = std::to_string(Price);
}

void Item::AsReward(bool state) {
  if (Quantity) Quantity->gameObject()->SetActive(state);
  for (Collider2D* area : GetComponents<Collider2D>()) area->SetEnabled(state);
  if (GameObject* tag = PriceTag()) tag->SetActive(false);
}

void Item::SummonItem() {
  if (!Summoning.SummonItem) {
    Log::Warning("Item " + std::to_string(ID) + " picked with no bath to bring it in");
    return;
  }
  // The hook may replace itself (the bath ending): call a copy.
  auto summon = Summoning.SummonItem;
  summon(*this);
}

void Item::ItemAction() {
  if (!Summoning.ItemAction) return;
  // Runs a copy, as SummonItem does, so the callback can replace the hook without destroying
  // itself mid-call.
  auto action = Summoning.ItemAction;
  action(*this);
}
