// "Shop": the overlay that slides over the game when the child touches the wallet. A dimming tint
// (which also keeps touches from reaching the game), the panel with the coin bonus and the
// watch-a-video button (hidden: no video is ever ready in this build), the close button, and a
// loading screen kept hidden. The panel's title is translated into every language of the game.

#include "app/localization/AutotranslatedText.h"
#include "content/art/BrandArt.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/sound/Babble.h"
#include "content/kit/sound/SoundStore.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "content/shop/ShopArt.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AppDefaultButton.h"
#include "shell/Store.h"

namespace {
constexpr int kOrder = 600;  // above everything of the scene behind

SpriteRenderer* Sprite(const char* name, Transform* parent, PicturePtr picture, Vector3 at, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = order;
  return sprite;
}

Text* Label(Transform* canvas, const char* name, Vector2 at, Vector2 size, float fontSize, Color colour) {
  GameObject* go = GameObject::Create(name, canvas);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  auto* text = go->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = colour;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

std::vector<TextTranslation> ShopTitle() {
  return {{"es", "Tienda"}, {"en", "Shop"},    {"de", "Laden"},    {"fr", "Boutique"}, {"pt", "Loja"},
          {"la", "Tienda"}, {"ru", "Магазин"}, {"ko", "상점"}, {"fa", "فروشگاه"}};
}
}  // namespace

void BuildShopScene() {
  GameObject* root = GameObject::Create("Shop");
  root->transform()->SetLocalPosition({0, 0, -2});

  SpriteRenderer* tint = Sprite("Tint", root->transform(), BrandArt::WhitePixel(), {0, 0, 0}, kOrder);
  tint->color = Palette::WithAlpha(Palette::Ink, 0.55f);
  tint->transform()->SetLocalScale({1200, 600, 1});  // 48 x 24 world units: the whole view and more
  auto* blocker = tint->gameObject()->AddComponent<BoxCollider2D>();
  blocker->SetSize({0.04f, 0.04f});

  SpriteRenderer* panel = Sprite("Panel", root->transform(), ShopArt::Panel(), {0, -0.2f, -0.1f}, kOrder + 1);
  Sprite("Coins", panel->transform(), ShopArt::CoinPile(), {-1.1f, -0.5f, 0}, kOrder + 2);

  GameObject* canvasObject = GameObject::Create("PanelTexts", panel->transform());
  canvasObject->transform()->SetLocalPosition({0, 0, -0.05f});
  canvasObject->transform()->SetLocalScale({0.01f, 0.01f, 1});
  canvasObject->AddComponent<RectTransform>()->sizeDelta = {900, 620};
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kOrder + 3;
  Text* title = Label(canvasObject->transform(), "Title", {0, 200}, {760, 120}, 84, Palette::White);
  title->gameObject()->AddComponent<AutotranslatedText>()->translations = ShopTitle();
  title->text = "Shop";
  Text* bonus = Label(canvasObject->transform(), "Bonus", {190, -50}, {320, 130}, 110, Palette::Ink);
  bonus->alignment = TextAnchor::MiddleLeft;

  AppDefaultButton* watch = LevelPieces::CreateButton("WatchAd", ShopArt::AdvertButton(), panel->transform(), 1.2f);
  watch->transform()->SetLocalPosition({2.0f, -0.7f, -0.1f});
  AppDefaultButton* close = LevelPieces::CreateButton("Close", ShopArt::CloseButton(), panel->transform(), 0.8f);
  close->transform()->SetLocalPosition({3.9f, 2.6f, -0.1f});
  for (AppDefaultButton* b : {watch, close})
    for (auto* sprite : b->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sprite->sortingOrder = kOrder + 4;

  GameObject* loading = GameObject::Create("LoadingScreen", root->transform());
  loading->transform()->SetLocalPosition({0, 0, -0.5f});
  Sprite("Veil", loading->transform(), BrandArt::WhitePixel(), {0, 0, 0}, kOrder + 10)->color =
      Palette::WithAlpha(Palette::Cream, 0.9f);
  loading->transform()->GetChild(0)->SetLocalScale({1200, 600, 1});
  Sprite("Ring", loading->transform(), BrandArt::LoadingRing(), {0, 0, -0.1f}, kOrder + 11);
  loading->SetActive(false);

  Store data;
  data.bonusRewardText = bonus;
  data.watchAdButton = watch->gameObject();
  data.loadingScreen = loading;
  data.tintImage = tint;
  data.background = panel->gameObject();
  // Made when first spoken (or ahead, in the background) and kept between runs.
  data.narration = SoundStore::Lazy(
      SoundStore::KeyOf("ShopScene/narration"),
      [] { return Babble("a treasure of coins", 23, Voice::Narrator()).ToClip("shop"); }, "shop");
  Store* store = root->AddComponent<Store>(data);
  close->OnClick.Add(store, &Store::Close);
  watch->OnClick.Add(store, &Store::ClickWatchAd);
}
