#pragma once
// MoreAppsButton: the maker's other apps. Loads two feeds (the button's pictures and the panel's
// apps), caches their pictures in the temporary cache folder, cycles the button's pictures, fills
// the panel, and shows a full-screen banner when the advertising manager asks for one.
//
// Feeds are outside input: an app's `id` names cache files only when it is a plain file name, and
// store pages open only for http and https addresses. Failed feeds are fetched again after 10 s,
// failed pictures after 5 s, up to four tries; a cached picture that is damaged (its checksum does
// not match) or cannot be decoded is removed and fetched again. A feed gives at most 24 apps, each loading on its own; pictures of more than a
// full-screen banner's pixels are refused before they are decoded. Parsing, decoding and the cache's
// writes run away from the frame.
// With empty feed addresses (this build's scenes) it logs its start and stays idle.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/net/WebRequest.h"
#include "platform/net/XmlDocument.h"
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

  // What a feed may cost: the panel shows a handful of apps, and no picture is larger than a
  // full-screen banner (1920 x 1080 fits); a picture is tried this many times before it is given up.
  static constexpr size_t kMaxEntries = 24;
  static constexpr size_t kMaxPicturePixels = 2048 * 1024;
  static constexpr int kPictureAttempts = 4;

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
  Routine PanelEntry(PanelApp app, int order);
  // The feed position of each entry of appsPanel.
  std::vector<int> panelOrder_;
  // Parses a feed away from the frame into parsed_ (null, with parseError_, when it is not XML) and
  // its first kMaxEntries apps into parsedApps_.
  Routine ParseAway(WebRequestPtr request);
  std::shared_ptr<XmlDocument> parsed_;
  std::vector<XmlNode> parsedApps_;
  std::string parseError_;
  // Reads `name` from the cache, or downloads `address` (at most kPictureAttempts times) and caches
  // it, into loaded_[name] (null when it could not be had). Several run at once, one per picture;
  // routines hand their results back through the behaviour, never through a caller's local.
  Routine LoadPicture(std::string name, std::string address, Vector2 downloadedPivot, bool announce);
  PicturePtr TakeLoaded(const std::string& name);
  std::map<std::string, PicturePtr> loaded_;
  // Decodes `bytes`, or the file at `path` when one is given, away from the frame into decoded_[name].
  struct Decoded {
    PicturePtr picture;
    bool found = false;  // the cache file was there
  };
  Routine DecodeAway(std::string name, std::string path, std::vector<uint8_t> bytes, Vector2 pivot);
  std::map<std::string, Decoded> decoded_;
  // Writes a picture's bytes to the cache away from the frame.
  Routine SaveAway(std::string name, std::vector<uint8_t> bytes);
  void PickRandomBanner();
  int entriesLoading_ = 0;
};
