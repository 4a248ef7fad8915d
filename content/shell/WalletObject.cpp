#include "content/shell/WalletObject.h"

#include "content/characters/Characters.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellSounds.h"
#include "content/shell/StarBurst.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CoinAnimation.h"
#include "shell/Wallet.h"

namespace WalletObject {
namespace {
// The wallet draws in the camera's view above the scenes' own pictures and world interfaces, and
// below the overlays (the shop's world pictures from 600, the gate's and the fades' screen canvases),
// so an open overlay covers it.
constexpr int kCanvasOrder = 590;
// Flying coins draw above the scene's world.
constexpr int kCoinOrder = 700;

// Uses one point as both anchors and as pivot, so the offset is the gap between the screen's
// corner and the element's same corner. For the counter, {1, 1} with {-240, -50} puts its top
// right corner 240 left of and 50 below the screen's.
RectTransform* Corner(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = offset;
  return rt;
}

// Text may run past its box sideways, so a long number isn't wrapped. It takes no touches, which
// lets a press on the digits reach the button on the picture below.
Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 offset, float fontSize, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = offset;
  auto* text = go->AddComponent<Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->color = color;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = Text::Overflow::Overflow;
  text->raycastTarget = false;
  return text;
}

GameObject* CoinTemplate() {
  GameObject* coin = GameObject::CreateTemplate("Coin");
  coin->transform()->SetLocalScale({0.6f, 0.6f, 1});
  auto* sprite = coin->AddComponent<SpriteRenderer>();
  sprite->sprite = ShellArt::Coin();
  sprite->sortingOrder = kCoinOrder;
  auto* player = coin->AddComponent<LegacyAnimation>();
  player->playAutomatically = false;
  coin->AddComponent<CoinAnimation>();
  return coin;
}

// One order above the coins, so the stars show in front of them.
GameObject* StarsTemplate() {
  return StarBurstTemplate(
      "WalletStars", {.lifetime = {0.6f, 1.2f}, .speed = {2, 5.5f}, .size = {0.18f, 0.4f},
                      .colours = ParticleStartColor({Palette::Yellow, Palette::Gold, Palette::White,
                                                     Palette::Lighter(Palette::Orange, 0.3f)}),
                      .gravity = 0.4f, .order = kCoinOrder + 1});
}
}  // namespace

Wallet* Create() {
  // The wallet's object holds its star emitter unscaled; its canvas fills the current main camera.
  GameObject* root = GameObject::Create("Wallet");
  Canvas* canvas = CommonObjects::OverlayCanvas("WalletCanvas", kCanvasOrder);
  canvas->transform()->SetParent(root->transform(), false);
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->planeDistance = 10;
  Transform* ui = canvas->transform();

  // Left of the top right corner, where the levels keep their back buttons.
  RectTransform* box = Corner("CoinCounter", ui, {1, 1}, {390, 140}, {-240, -60});
  auto* boxImage = box->gameObject()->AddComponent<Image>();
  boxImage->sprite = ShellArt::CounterBox();
  Text* counter = Label("Coins", box->transform(), {220, 100}, {40, 0}, 64, Palette::Ink);
  counter->text = std::string("0");  // a one-letter assignment trips a false GCC 12 -O3 warning

  // The game's logo, small, in the top left corner above the levels' buttons and lists.
  RectTransform* logo = Corner("WalletLogo", ui, {0, 1}, kLogoSize, kLogoOffset);
  auto* logoImage = logo->gameObject()->AddComponent<Image>();
  logoImage->sprite = Characters::GameLogoPicture();
  logoImage->raycastTarget = false;
  // Nothing of the wallet shows until a level asks for it (the opening plays without it).
  box->gameObject()->SetActive(false);
  logo->gameObject()->SetActive(false);

  RectTransform* bend = Corner("CoinBend", ui, {0.5f, 0.5f}, {10, 10}, {120, 300});

  Wallet wallet;
  wallet.scoreObject = box;
  wallet.logoObject = logo->gameObject();
  wallet.maxScore = 500;
  wallet.minCoins = 3;
  wallet.maxCoins = 10;
  wallet.minStars = 12;
  wallet.maxStars = 50;
  wallet.timePadding = 0.1f;
  wallet.duration = 1;
  wallet.coinPrefab = CoinTemplate();
  wallet.particlesPrefab = StarsTemplate();
  wallet.midPoint = bend;
  wallet.soundStars = ShellSounds::Stars();
  wallet.soundCoin1 = ShellSounds::CoinLaunch();
  wallet.soundCoin2 = ShellSounds::CoinArrive();
  wallet.coinsCounter = counter;
  Wallet* made = root->AddComponent<Wallet>(wallet);
  // Touching the counter opens the shop.
  auto* touch = box->gameObject()->AddComponent<Button>();
  touch->transition = Button::Transition::None;
  touch->onClick.Add(made, &Wallet::onTouch);
  return made;
}

}  // namespace WalletObject
