/*
 * Builds the advertising object: a ManagerAds on the outer object and, below it, a canvas with the
 * more-apps button, the apps panel and the banner. The widgets are made first, then gathered into
 * a MoreAppsButton, whose methods the three buttons call; ManagerAds gets a pointer to that
 * component at the end. Some parts are found by child position, so the order in which children are
 * created matters as much as their names.
 */
#include "content/shop/AdvertsObject.h"

#include "content/art/BrandArt.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/shop/ShopArt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ManagerAds.h"
#include "shell/MoreAppsButton.h"
#include "toolkit/screen/GridLayoutResize.h"

namespace {
// Sets size and position but leaves anchors and pivot at their defaults; a caller that wants a
// corner sets the anchors afterwards, as the more-apps holder does.
RectTransform* Element(const char* name, Transform* parent, Vector2 size, Vector2 at = {}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return rt;
}

// The size is used for both sides, so the close picture stays round. The caller connects the
// click, because the component that handles it is created later.
Button* RoundButton(const char* name, Transform* parent, Vector2 at, float size) {
  Image* image = CommonObjects::CentredImage(name, parent, {size, size}, at);
  image->sprite = ShopArt::CloseButton();
  return image->gameObject()->AddComponent<Button>();
}
}  // namespace

namespace AdvertsObject {
GameObject* Create(Transform* root) {
  GameObject* go = GameObject::Create("ManagerAds", root);
  Canvas* canvas = CommonObjects::OverlayCanvas("MoreApps", 80);
  // Hanging the canvas under the manager's object gives both the same lifetime. The false keeps
  // the canvas's local placement instead of recalculating it for the new parent.
  canvas->transform()->SetParent(go->transform(), false);
  Transform* ui = canvas->transform();

  // Child 0: the more-apps button in the top right corner, cycling the apps' pictures.
  RectTransform* holder = Element("MoreAppsButton", ui, {220, 220});
  holder->anchorMin = holder->anchorMax = {1, 1};
  holder->anchoredPosition = {-150, -150};
  Image* show = CommonObjects::CentredImage("Show", holder->transform(), {200, 200});
  show->sprite = BrandArt::WhitePixel();

  // The apps panel: a dimmed screen, a card and a grid of entries (icon above title).
  Image* panel = CommonObjects::FullScreenImage("Panel", ui, Palette::WithAlpha(Palette::Ink, 0.6f));
  Image* card = CommonObjects::CentredImage("Card", panel->transform(), {1500, 860});
  card->sprite = ShopArt::GateCard();
  // Four columns need 4 x 300 + 3 x 20 = 1260 of the 1300 width and two rows 2 x 330 + 20 = 680 of
  // the 700 height, so eight entries fit at full size.
  RectTransform* gridRect = Element("Grid", card->transform(), {1300, 700}, {0, -20});
  auto* gridLayout = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
  gridLayout->cellSize = {300, 330};
  gridLayout->spacing = {20, 20};
  // Repeats the layout's cell size together with its width to height ratio, 300 / 330, about 0.91.
  // Change the cell size in both places and in the entry below.
  GridLayoutResize resizeData;
  resizeData.cols = 4;
  resizeData.cellSize = {300, 330};
  resizeData.ra = 300.0f / 330.0f;
  auto* resize = gridRect->gameObject()->AddComponent<GridLayoutResize>(resizeData);
  // This entry is the appHolderTemplate, so its tree of Holder with Icon and Title is the pattern
  // for the apps' entries.
  RectTransform* entry = Element("Entry", gridRect->transform(), {300, 330});
  RectTransform* entryHolder = Element("Holder", entry->transform(), {300, 330});
  // Within the cell's -165 to 165 the icon covers -80 to 160 and the title -165 to -95, which
  // leaves a gap of 15 between them.
  CommonObjects::CentredImage("Icon", entryHolder->transform(), {240, 240}, {0, 40});
  auto* title = Element("Title", entryHolder->transform(), {300, 70}, {0, -130})->gameObject()->AddComponent<Text>();
  title->fontSize = 40;
  title->color = Palette::Ink;
  title->alignment = TextAnchor::MiddleCenter;
  // The card reaches 750 x 430 from its centre and the button 760 x 440, so it overlaps the corner
  // by 10 on both sides.
  Button* closePanel = RoundButton("Close", card->transform(), {700, 380}, 120);

  // The banner: the whole screen, pressable; child 0 closes it, child 1 holds the picture.
  Image* banner = CommonObjects::FullScreenImage("Banner", ui, Palette::WithAlpha(Palette::Ink, 0.8f));
  Button* closeBanner = RoundButton("Close", banner->transform(), {820, 420}, 140);
  RectTransform* frame = Element("Frame", banner->transform(), {1600, 900});
  // The picture is created after the close button and overlaps part of it. With its raycast off,
  // presses there still reach the button and the banner behind.
  CommonObjects::CentredImage("Image", frame->transform(), {1600, 900})->raycastTarget = false;

  MoreAppsButton moreData;
  moreData.showTime = 3;
  moreData.appHolderTemplate = entry->gameObject();
  moreData.moreAppsPanel = panel->gameObject();
  moreData.showObject = show->gameObject();
  moreData.bannerObject = banner->gameObject();
  moreData.showImage = show;
  moreData.grid = resize;
  // Needs the panel, banner, grid and entry to exist already, and has to come before the three
  // click connections, which store this pointer.
  auto* more = canvas->gameObject()->AddComponent<MoreAppsButton>(moreData);
  show->gameObject()->AddComponent<Button>()->onClick.Add(more, &MoreAppsButton::OpenPanel);
  closePanel->onClick.Add(more, &MoreAppsButton::ClosePanel);
  closeBanner->onClick.Add(more, &MoreAppsButton::CloseBanner);
  holder->gameObject()->SetActive(false);  // shown only in a paid build (moreAppsButtonActive)

  ManagerAds adsData;
  adsData.moreApps = more;
  go->AddComponent<ManagerAds>(adsData);
  return go;
}
}  // namespace AdvertsObject
