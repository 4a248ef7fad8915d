#pragma once
// MoreAppsButton: the maker's other apps. Loads two feeds (the button's pictures and the panel's
// apps), caches their pictures in the temporary cache folder, cycles the button's pictures, fills
// the panel, and shows a full-screen banner when the advertising manager asks for one.
//
// Feeds are outside input: an app's `id` names cache files only when it is a plain file name, and
// store pages open only for http and https addresses. Failed feeds are fetched again after 10 s,
// failed pictures after 5 s; a cached picture that cannot be decoded is removed and fetched again.
// With empty feed addresses (this build's scenes) it logs its start and stays idle.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/net/WebRequest.h"
#include "shell/CrossPromotionApps.h"

class GridLayoutResize;
class Image;

class MoreAppsButton : public Behaviour {
  COMPONENT(MoreAppsButton)

 public:
  static bool panelOpen;
  static bool moreAppsReady;

  std::string uriButton;
  std::string uriPopup;
  float showTime = 3;
  Ref<GameObject> appHolderTemplate;
  Ref<GameObject> moreAppsPanel;
  Ref<GameObject> showObject;
  Ref<GameObject> bannerObject;
  Ref<Image> showImage;
  Ref<GridLayoutResize> grid;
  // Index into appsPanel of the banner shown next, or -1.
  int bannerApp = -1;
  std::vector<ButtonApp> appsButton;
  std::vector<PanelApp> appsPanel;
  std::vector<int> bannerActiveIndexes;
  std::string folder;
  // Time-outs and the size limit of every download of the feeds and their pictures.
  WebRequestOptions requestOptions;

  // Feed addresses given on the command line replace the scene's (empty) ones.
  static void SetFeedOverride(const std::string& buttonFeed, const std::string& panelFeed);

  void Awake() override;
  void Start() override;
  // The P key shows the banner, as the advertising manager would.
  void Update() override;
  void OnDestroy() override;

  void OpenPanel();
  void ClosePanel();
  void ShowBanner();
  void CloseBanner();

  const PanelApp* BannerApp() const;

 private:
  Routine StartRoutineBody();
  Routine PictureLoader(std::string id, std::string imagesrc);
  Routine PictureCycle();
  Routine PanelLoader();
  // Reads `name` from the cache, or downloads `address` and caches it, into loadedPicture_. (The panel
  // loader takes one picture at a time; a routine hands its result back through the behaviour rather
  // than through a pointer to the caller's local.)
  Routine LoadPanelPicture(std::string name, std::string address);
  PicturePtr loadedPicture_;
  // Cached picture by file name; a file that cannot be decoded is removed.
  PicturePtr ReadCached(const std::string& name, Vector2 pivot);
  void Save(const std::string& name, const std::vector<uint8_t>& bytes);
  void PickRandomBanner();
};
