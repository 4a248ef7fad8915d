/*
 * Turns one table of 25 rows into item templates and an inventory that counts them. Table fixes
 * names, kinds, IDs and hues, MakeTemplate builds an object tree from a row, and Templates
 * registers the results under the folder's path. MakeInventory goes through Templates, so asking
 * for an inventory also makes the templates if they do not exist yet.
 */
#include "content/items/BathingItems.h"

#include "content/EngineTemplates.h"
#include "content/items/ItemArt.h"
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
using Hue = ItemArt::Hue;
using Type = Item::ItemType;

// One item of the folder: what its template is called (also its resource name, "BathSalt_Blue"),
// its kind, its identity and the hue of its picture.
struct Entry {
  std::string Name;
  // Written in full because the field has the same name as the alias Type, which it hides inside
  // this struct.
  Item::ItemType Type;
  int ID;
};
// The hue is kept beside the entry because it serves only to choose the picture.
struct Made {
  Entry entry;
  Hue hue;
};

// The lambda runs once, when the static is first initialised, so later calls return the same rows
// in the same order.
const std::vector<Made>& Table() {
  static const std::vector<Made> table = [] {
    std::vector<Made> t;
    // One counter runs through all three loops: bath salts get 1 to 11, sponges 12 to 18 and
    // shampoos 19 to 25. Sponge_Blue is 12 and Shampoo_Blue 19. A row added or moved anywhere but
    // at the end changes the IDs of the items after it.
    int id = 1;
    const std::pair<const char*, Hue> salts[] = {{"Blue", Hue::Blue},     {"Red", Hue::Red},         {"Green", Hue::Green},
                                                 {"Yellow", Hue::Yellow}, {"Rose", Hue::Rose},       {"Slime", Hue::Slime},
                                                 {"Ice", Hue::Ice},       {"Orange", Hue::Orange},   {"Glitter", Hue::Glitter},
                                                 {"Rainbow", Hue::Rainbow}, {"Violet", Hue::Violet}};
    // Sponges and shampoos share this list, so a colour added here makes one of each. Its order
    // differs from that of the salts, so a colour's place in one list does not give its place in
    // the other.
    const std::pair<const char*, Hue> seven[] = {{"Blue", Hue::Blue}, {"Green", Hue::Green}, {"Orange", Hue::Orange},
                                                 {"Red", Hue::Red},   {"Rose", Hue::Rose},   {"Violet", Hue::Violet},
                                                 {"Yellow", Hue::Yellow}};
    for (auto [name, hue] : salts) t.push_back({{std::string("BathSalt_") + name, Type::WASHING_BATHSALT, id++}, hue});
    for (auto [name, hue] : seven) t.push_back({{std::string("Sponge_") + name, Type::WASHING_SPONGE, id++}, hue});
    for (auto [name, hue] : seven) t.push_back({{std::string("Shampoo_") + name, Type::WASHING_SHAMPOO, id++}, hue});
    return t;
  }();
  return table;
}

// Kinds other than sponge and shampoo get the bath salt picture, so a new kind needs its own case
// here.
PicturePtr PictureOf(const Made& m) {
  switch (m.entry.Type) {
    case Type::WASHING_SPONGE: return ItemArt::Sponge(m.hue);
    case Type::WASHING_SHAMPOO: return ItemArt::Shampoo(m.hue);
    default: return ItemArt::BathSalt(m.hue);
  }
}

// Labels take the highest order of the item: picture +0, price tag +1, count badge +2, text +3. A
// lower one would hide the text behind its own background.
TextMesh* Label(GameObject* go, float size) {
  auto* text = go->AddComponent<TextMesh>();
  text->fontSize = size;
  text->bold = true;
  text->color = Palette::Ink;
  text->sortingOrder = kSortingOrder + 3;
  return text;
}

// The children are made before the Item, because the Item stores pointers to their labels and
// sprite. The button comes last, as its click needs the finished Item component.
Item* MakeTemplate(const Made& m) {
  GameObject* root = GameObject::CreateTemplate(m.entry.Name);
  // The touch area is larger than the picture, as small fingers need.
  auto* area = root->AddComponent<BoxCollider2D>();
  // The picture is 192 pixels at 150 per unit, or 1.28 units, so the area reaches 0.06 beyond it
  // on each side.
  area->size = {1.4f, 1.4f};
  area->isTrigger = true;

  GameObject* picture = GameObject::Create("Picture", root->transform());
  auto* sprite = picture->AddComponent<SpriteRenderer>();
  sprite->sprite = PictureOf(m);
  sprite->sortingOrder = kSortingOrder;

  GameObject* tag = GameObject::Create("PriceTag", root->transform());
  tag->transform()->localPosition = {0.1f, -0.62f, 0};
  auto* tagSprite = tag->AddComponent<SpriteRenderer>();
  tagSprite->sprite = ItemArt::PriceTag();
  tagSprite->sortingOrder = kSortingOrder + 1;
  GameObject* price = GameObject::Create("Price", tag->transform());
  // The price hangs under the tag and moves with it. The shift to the right centres the number on
  // the part of the tag beside its hole.
  price->transform()->localPosition = {0.06f, 0, 0};
  TextMesh* priceLabel = Label(price, 0.22f);
  // The label's text and the Item's Price below are set separately, so a new price has to be
  // changed in both places.
  priceLabel->text = "50";

  GameObject* quantity = GameObject::Create("Quantity", root->transform());
  quantity->transform()->localPosition = {0.46f, -0.42f, 0};
  auto* badge = quantity->AddComponent<SpriteRenderer>();
  badge->sprite = ItemArt::CountBadge();
  badge->sortingOrder = kSortingOrder + 2;
  TextMesh* count = Label(quantity, 0.26f);
  // Uses the same constant as MakeInventory, so the badge and the counted stock begin equal.
  count->text = std::to_string(kStartQuantity);

  LevelPieces::AddTouchParticles(root);

  Item item;
  item.ID = m.entry.ID;
  item.Type = m.entry.Type;
  item.Price = 50;
  item.PriceLabel = priceLabel;
  item.Quantity = count;
  item.SpriteRenderer = sprite;
  item.scrollItemDistance = 1.7f;
  item.scrollItemSize = 1.4f;
  Item* made = root->AddComponent<Item>(item);

  AppDefaultButton button;
  button._soundFX = LevelPieces::ClickSound();
  auto* pressed = root->AddComponent<AppDefaultButton>(button);
  // Binds to the component returned by AddComponent, not to the local item, which is gone when
  // this function returns.
  pressed->OnClick.Add(made, &Item::SummonItem);
  return made;
}

}  // namespace

std::vector<Item*> Templates() {
  static EngineTemplates<Item> templates;
  return templates.Get([](auto add) {
    // The path joins folder and name, as in "Bathing_Items/BathSalt_Blue". The inventory's
    // PathsToLoad names the same folder.
    for (const Made& m : Table()) add(std::string(kFolder) + "/" + m.entry.Name, MakeTemplate(m));
  });
}

// Each call gives a new inventory with its own counts, while the Item pointers in it are the
// shared templates.
std::shared_ptr<InventorySO> MakeInventory() {
  auto inventory = std::make_shared<InventorySO>();
  InventorySO::InventorySetting game;
  game.GameName = kGameName;
  game.PathsToLoad = {kFolder};
  for (Item* item : Templates()) game.Inventory.push_back({item, kStartQuantity});
  // The setting is complete before it is moved into the list, and it has to be there before Check
  // looks at the game by name. The local game must not be used after the move.
  inventory->InventoryGames.push_back(std::move(game));
  inventory->Check(kGameName);
  return inventory;
}

}  // namespace BathingItems
