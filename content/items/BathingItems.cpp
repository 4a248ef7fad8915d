/*
 * Turns each row of the product table into a template object that can be seen and touched, and
 * builds an inventory over those templates. The templates are made in row order, and the inventory
 * later matches items to rows by position, so both depend on that one order. Each template ties
 * its parts together through its Item, which holds the picture and the two labels. A click on the
 * template's button goes straight to that Item.
 */
#include "content/items/BathingItems.h"

#include <span>
#include <string>
#include <vector>

#include "content/EngineTemplates.h"
#include "content/items/ItemArt.h"
#include "content/items/ProductTable.h"
#include "content/kit/picture/Palette.h"
#include "content/shell/LevelPieces.h"
#include "inventory/InventorySO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "shell/AppDefaultButton.h"

namespace BathingItems {
namespace {
TextMesh* Label(GameObject* go, float size) {
  auto* text = go->AddComponent<TextMesh>();
  text->fontSize = size;
  text->bold = true;
  text->color = Palette::Ink;
  // Text draws at 123, above the count badge at 122, the price tag at 121 and the picture at 120.
  text->sortingOrder = kSortingOrder + 3;
  return text;
}

Item* MakeTemplate(const ProductTable::Row& row, int id) {
  GameObject* root = GameObject::CreateTemplate(ProductTable::ItemName(row));
  // The touch area is larger than the picture, as small fingers need.
  auto* area = root->AddComponent<BoxCollider2D>();
  area->SetSize({1.4f, 1.4f});
  area->SetIsTrigger(true);

  GameObject* picture = GameObject::Create("Picture", root->transform());
  auto* sprite = picture->AddComponent<SpriteRenderer>();
  sprite->sprite = row.picture(row.colour);
  sprite->sortingOrder = kSortingOrder;

  GameObject* tag = GameObject::Create("PriceTag", root->transform());
  tag->transform()->SetLocalPosition({0.1f, -0.62f, 0});
  auto* tagSprite = tag->AddComponent<SpriteRenderer>();
  tagSprite->sprite = ItemArt::PriceTag();
  tagSprite->sortingOrder = kSortingOrder + 1;
  GameObject* price = GameObject::Create("Price", tag->transform());
  // Moved right of the tag's middle, away from the hole drawn at its left end.
  price->transform()->SetLocalPosition({0.06f, 0, 0});
  TextMesh* priceLabel = Label(price, 0.22f);
  // This text and the Item's Price below are set separately, so a new price has to be written in
  // both places.
  priceLabel->text = "50";

  GameObject* quantity = GameObject::Create("Quantity", root->transform());
  quantity->transform()->SetLocalPosition({0.46f, -0.42f, 0});
  auto* badge = quantity->AddComponent<SpriteRenderer>();
  badge->sprite = ItemArt::CountBadge();
  badge->sortingOrder = kSortingOrder + 2;
  TextMesh* count = Label(quantity, 0.26f);
  count->text = std::to_string(row.startQuantity);

  LevelPieces::AddTouchParticles(root);

  Item item;
  item.ID = id;
  item.Type = row.kind;
  item.Price = 50;
  item.PriceLabel = priceLabel;
  item.Quantity = count;
  item.SpriteRenderer = sprite;
  item.scrollItemDistance = 1.7f;
  item.scrollItemSize = 1.4f;
  // The button has to call the component on the object, not the local value it was made from, so
  // the returned pointer is kept.
  Item* made = root->AddComponent<Item>(item);

  AppDefaultButton button;
  button._soundFX = LevelPieces::ClickSound();
  auto* pressed = root->AddComponent<AppDefaultButton>(button);
  pressed->OnClick.Add(made, &Item::SummonItem);
  return made;
}

}  // namespace

std::vector<Item*> Templates() {
  static EngineTemplates<Item> templates;
  return templates.Get([](auto add) {
    int id = 1;
    for (const ProductTable::Row& row : ProductTable::Rows())
      add(std::string(kFolder) + "/" + ProductTable::ItemName(row), MakeTemplate(row, id++));
  });
}

std::shared_ptr<InventorySO> MakeInventory() {
  auto inventory = std::make_shared<InventorySO>();
  InventorySO::InventorySetting game;
  game.GameName = kGameName;
  game.PathsToLoad = {kFolder};
  const std::vector<Item*> items = Templates();
  const std::span<const ProductTable::Row> rows = ProductTable::Rows();
  // Item 0 goes with row 0, and so on. Rows can be added or removed at run time, so the two lists
  // may differ in length; the loop stops at the shorter one.
  for (size_t i = 0; i < items.size() && i < rows.size(); ++i) game.Inventory.push_back({items[i], rows[i].startQuantity});
  inventory->InventoryGames.push_back(std::move(game));
  inventory->Check(kGameName);
  return inventory;
}

}  // namespace BathingItems
