// "Splash": the first scene. It holds the application root and the opening: the maker's panel with
// its star arriving and bobbing, then the partner's badge, each faded through white.

#include "app/Splash.h"
#include "content/ApplicationRoot.h"
#include "content/art/BrandArt.h"
#include "content/audio/BrandSounds.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/Wallet.h"
#include "toolkit/screen/ScreenResolution.h"
#include "platform/core/Camera.h"

namespace {
// The star arrives with a spin and a bounce ("llegada"), then bobs gently ("idle").
SkeletonDataAssetPtr MakerStarCharacter() {
  auto data = std::make_shared<SkeletonData>();
  data->Name = "maker-star";
  data->AddBone("root");
  // The bone rests half a unit above the root, so the star turns and scales about that raised
  // point, not about the object's own origin.
  data->AddBone("star", "root", {.Y = 0.5f});
  data->AddSlot("star", "star", {.Picture = BrandArt::MakerStar()});
  auto ease = KeyCurve::EaseInOut();
  // The last keys fall at 1.5 s but the duration is 3, so the star stands still for the second
  // half. It ends at scale 1, angle 0 and no offset, the pose "idle" starts from, so the change
  // between them shows no jump.
  data->AddAnimation("llegada")
      .ScaleKeys("star", {{0, {0.05f, 0.05f}, ease}, {0.6f, {1.25f, 1.25f}, ease}, {0.9f, {0.9f, 0.9f}, ease},
                          {1.2f, {1.05f, 1.05f}, ease}, {1.5f, {1, 1}}})
      .RotateKeys("star", {{0, -360, ease}, {0.9f, 10, ease}, {1.5f, 0}})
      .TranslateKeys("star", {{0, {0, -3}, ease}, {0.6f, {0, 0.3f}, ease}, {1.5f, {0, 0}}})
      .Duration = 3;
  // First and last keys are equal on both tracks, so the two-second bob can repeat without a
  // visible seam. Keep them equal when changing it.
  data->AddAnimation("idle")
      .TranslateKeys("star", {{0, {0, 0}, ease}, {1, {0, 0.15f}, ease}, {2, {0, 0}}})
      .RotateKeys("star", {{0, 0, ease}, {1, -4, ease}, {2, 0}})
      .Duration = 2;
  auto asset = SkeletonDataAsset::Create(data);
  // Switching from one animation to another blends over 0.2 s unless a pair is given its own mix
  // time.
  asset->SetDefaultMix(0.2f);
  return asset;
}

GameObject* Label(const char* name, Transform* parent, const char* text, Vector3 at, float size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* label = go->AddComponent<TextMesh>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->bold = true;
  // Above the star and the badge, which both draw at 2.
  label->sortingOrder = 5;
  return go;
}

GameObject* PanelObject(const char* name, Color top, Color bottom) {
  GameObject* go = GameObject::Create(name);
  auto* back = go->AddComponent<SpriteRenderer>();
  back->sprite = BrandArt::Panel(top, bottom);
  // The scale applies to everything parented here, so children are placed in panel units: a label
  // at y -1.3 ends up 1.3 x 1.9 = 2.47 below the panel's centre.
  go->transform()->SetLocalScale({1.9f, 1.9f, 1});
  return go;
}
}  // namespace

void BuildSplashScene() {
  ApplicationRoot::Create();
  Camera* camera = CommonObjects::MainCamera(Palette::Cream);
  // The panels whole at any shape.
  ScreenResolution fit;
  fit._designHalfHeight = 5;
  fit._designHalfWidth = 0;
  fit._playArea = {3.6f, 2.6f};
  camera->gameObject()->AddComponent<ScreenResolution>(fit);

  GameObject* panel = PanelObject("Panel", Palette::Lighter(Palette::Pink, 0.4f), Palette::Pink);
  GameObject* star = GameObject::Create("MakerStar", panel->transform());
  auto* starAnimation = star->AddComponent<SkeletonAnimation>();
  // No animation is named here; the component is handed to the Splash below as panelAnimation.
  starAnimation->skeletonDataAsset = MakerStarCharacter();
  starAnimation->sortingOrder = 2;
  // With the panel's 1.9 this comes to about 1.05 in the world, so the star shows at nearly its
  // drawn size.
  star->transform()->SetLocalScale({0.55f, 0.55f, 1});
  Label("MakerName", panel->transform(), "Wobblecrest", {0, -1.3f, 0}, 0.42f, Palette::Ink);
  // Switched off only once its children are in place; the partner's panel is treated the same, so
  // neither shows until it is activated.
  panel->SetActive(false);

  GameObject* partner = PanelObject("LogoVantor", Palette::Lighter(Palette::Sky, 0.5f), Palette::Sky);
  GameObject* badge = GameObject::Create("Badge", partner->transform());
  auto* badgeSprite = badge->AddComponent<SpriteRenderer>();
  badgeSprite->sprite = BrandArt::PartnerBadge();
  badgeSprite->sortingOrder = 2;
  badge->transform()->SetLocalPosition({0, 0.35f, 0});
  badge->transform()->SetLocalScale({0.6f, 0.6f, 1});
  Label("PartnerName", partner->transform(), "Vantor", {0, -1.3f, 0}, 0.42f, Palette::Ink);
  partner->SetActive(false);

  Canvas* canvas = CommonObjects::OverlayCanvas("SplashCanvas");
  // Opaque white from the start and on an overlay canvas, so it covers both panels until its
  // colour or alpha is changed.
  Image* foreground = CommonObjects::FullScreenImage("Foreground", canvas->transform(), Color::white());

  // Filled in completely, listener included, before AddComponent makes the component from it at
  // the end.
  Splash splash;
  splash.foreground = foreground;
  splash.panel = panel;
  splash.panelAnimation = starAnimation;
  splash.logoVantor = partner;
  splash.wobblecrestyeah = BrandSounds::MakerJingle();
  // The root's wallet is hidden while the opening plays.
  splash.hideWallet.Add([] {
    // Looked up when the event fires, not while the scene is built, and skipped if there is no
    // wallet at that moment.
    if (Wallet* wallet = Wallet::instance.get()) wallet->Hide();
  });
  GameObject::Create("Splash")->AddComponent<Splash>(splash);
}
