#include "shell/MoreAppsButton.h"

#include <algorithm>

#include "app/BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/base/PngFile.h"
#include "platform/base/Random.h"
#include "platform/core/Input.h"
#include "platform/files/Files.h"
#include "platform/net/Browser.h"
#include "platform/net/XmlDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ManagerAds.h"
#include "toolkit/screen/GridLayoutResize.h"

bool MoreAppsButton::panelOpen = false;
bool MoreAppsButton::moreAppsReady = false;

namespace {
std::string& ButtonFeedOverride() {
  static std::string address;
  return address;
}
std::string& PanelFeedOverride() {
  static std::string address;
  return address;
}

constexpr float kFeedRetry = 10;
constexpr float kPictureRetry = 5;

bool IsActive(const std::string& flag) { return flag == "1" || flag == "true"; }

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

PicturePtr Decode(const std::vector<uint8_t>& bytes, Vector2 pivot, const std::string& name) {
  auto picture = std::make_shared<Picture>();
  if (!PngFile::Decode(bytes.data(), bytes.size(), *picture)) return nullptr;
  picture->pixelsPerUnit = 100;
  picture->pivot = pivot;
  picture->name = name;
  return picture;
}

// Waits for the frame that hands the request's result over.
WaitAwaiter Arrival(const WebRequestPtr& request) {
  return WaitUntil([request] { return request->isDone(); });
}
}  // namespace

void MoreAppsButton::SetFeedOverride(const std::string& buttonFeed, const std::string& panelFeed) {
  ButtonFeedOverride() = buttonFeed;
  PanelFeedOverride() = panelFeed;
}

void MoreAppsButton::Awake() {
  for (GameObject* hidden : {moreAppsPanel.get(), appHolderTemplate.get(), showObject.get(), bannerObject.get()})
    if (hidden) hidden->SetActive(false);
  if (!ButtonFeedOverride().empty()) uriButton = ButtonFeedOverride();
  if (!PanelFeedOverride().empty()) uriPopup = PanelFeedOverride();
}

void MoreAppsButton::Start() { StartRoutine(StartRoutineBody()); }

void MoreAppsButton::Update() {
  if (Input::GetKeyDown(KeyCode::P)) ShowBanner();
}

void MoreAppsButton::OnDestroy() {
  panelOpen = false;
  moreAppsReady = false;
}

Routine MoreAppsButton::StartRoutineBody() {
  for (;;) {
    panelOpen = false;
    folder = Files::temporaryCachePath();
    Log::Info("Folder path is: " + folder);
    co_await NextFrame();
    if (uriButton.empty() && uriPopup.empty()) {
      Log::Info("More apps: no feeds to fetch");
      co_return;
    }
    Log::Info("Downloading more apps...");
    WebRequestPtr request = WebRequest::Get(uriButton, requestOptions);
    co_await Arrival(request);
    XmlDocument feed;
    std::string parseError;
    bool parsed = request->succeeded() && feed.Parse(request->text(), &parseError);
    if (request->succeeded() && !parsed) Log::Warning("More apps feed is not valid XML: " + parseError);
    if (!parsed) {
      Log::Info("Error downloading more apps, retrying in 10 seconds...");
      co_await Wait(kFeedRetry);
      continue;
    }
    for (const XmlNode& app : feed.Select("/moreapps/app")) {
      std::string id = app.attribute("id");
      if (!IsSafeCacheName(id)) {
        Log::Warning("Skipping an app whose id is not a plain file name");
        continue;
      }
      StartRoutine(PictureLoader(id, app.attribute("imagesrc")));
    }
    StartRoutine(PictureCycle());
    StartRoutine(PanelLoader());
    co_return;
  }
}

PicturePtr MoreAppsButton::ReadCached(const std::string& name, Vector2 pivot) {
  std::string path = Files::PathCombine(folder, name);
  if (!Files::FileExists(path)) return nullptr;
  auto bytes = Files::ReadAllBytes(path);
  PicturePtr picture = bytes ? Decode(*bytes, pivot, name) : nullptr;
  if (!picture) {
    Log::Warning("Cached picture " + name + " cannot be read; fetching it again");
    Files::DeleteFile(path);
  }
  return picture;
}

Routine MoreAppsButton::PictureLoader(std::string id, std::string imagesrc) {
  if (PicturePtr cached = ReadCached(id, {0.5f, 0.5f})) {
    appsButton.push_back({id, imagesrc, cached});
    co_return;
  }
  Log::Info("Image <" + id + "> is NOT cached. Downloading form the Internet");
  for (;;) {
    WebRequestPtr request = WebRequest::Get(imagesrc, requestOptions);
    co_await Arrival(request);
    PicturePtr picture = request->succeeded() ? Decode(request->data(), {0, 0}, id) : nullptr;
    if (picture) {
      appsButton.push_back({id, imagesrc, picture});
      Save(id, request->data());
      co_return;
    }
    Log::Info("Error downloading image " + id + " , retrying in 5 seconds...");
    co_await Wait(kPictureRetry);
  }
}

Routine MoreAppsButton::LoadPanelPicture(std::string name, std::string address) {
  loadedPicture_ = nullptr;
  if (PicturePtr cached = ReadCached(name, {0.5f, 0.5f})) {
    loadedPicture_ = cached;
    co_return;
  }
  for (;;) {
    WebRequestPtr request = WebRequest::Get(address, requestOptions);
    co_await Arrival(request);
    if (PicturePtr picture = request->succeeded() ? Decode(request->data(), {0.5f, 0.5f}, name) : nullptr) {
      loadedPicture_ = picture;
      Save(name, request->data());
      co_return;
    }
    Log::Info("Error downloading image " + name + " , retrying in 5 seconds...");
    co_await Wait(kPictureRetry);
  }
}

void MoreAppsButton::Save(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!Files::DirectoryExists(folder)) {
    Log::Info("Creating directory");
    Files::CreateDirectory(folder);
  }
  std::string error;
  if (Files::WriteAllBytes(Files::PathCombine(folder, name), bytes, &error)) {
    Log::Info("Saved Data to: " + Backslashed(folder));
  } else {
    Log::Warning("Failed To Save Data to: " + Backslashed(folder));
    Log::Warning("Error: " + error);
  }
}

Routine MoreAppsButton::PictureCycle() {
  co_await WaitUntil([this] { return !appsButton.empty(); });
  if (showObject) showObject->SetActive(false);
  for (size_t i = 0;; i = (i + 1) % appsButton.size()) {
    if (showImage) showImage->sprite = appsButton[i].sprite;
    co_await Wait(showTime);
  }
}

Routine MoreAppsButton::PanelLoader() {
  XmlDocument feed;
  for (;;) {
    WebRequestPtr request = WebRequest::Get(uriPopup, requestOptions);
    co_await Arrival(request);
    std::string parseError;
    bool parsed = request->succeeded() && feed.Parse(request->text(), &parseError);
    if (request->succeeded() && !parsed) Log::Warning("Panel apps feed is not valid XML: " + parseError);
    if (parsed) break;
    Log::Info("Error downloading panel apps, retrying in 10 seconds...");
    co_await Wait(kFeedRetry);
  }
  for (const XmlNode& node : feed.Select("/moreapps/app")) {
    PanelApp app;
    app.id = node.attribute("id");
    XmlNode google = node.child("googleplayurl"), apple = node.child("applestoreurl"),
            amazon = node.child("amazonstoreurl");
    if (google.empty() || apple.empty() || amazon.empty()) {
      Log::Warning("NULL AMAZON");
      continue;
    }
    if (!IsSafeCacheName(app.id)) {
      Log::Warning("Skipping an app whose id is not a plain file name");
      continue;
    }
    app.googleplayurl = google.text();
    app.applestoreurl = apple.text();
    app.amazonstoreurl = amazon.text();
    app.appbundleid = node.child("appbundleid").text();
    XmlNode icon = node.child("icon"), banner = node.child("banner");
    app.iconsrc = icon.text();
    app.iconActive = IsActive(icon.attribute("active"));
    app.bannersrc = banner.text();
    app.bannerActive = IsActive(banner.attribute("active")) && !app.amazonstoreurl.empty();
    if (app.appbundleid == BuildSettings::BundleIdentifier) continue;
    for (const XmlNode& translation : node.Select("title/translation"))
      app.title[translation.attribute("lang")] = translation.text();
    if (app.iconActive) {
      co_await LoadPanelPicture(app.id + "_icon", app.iconsrc);
      app.icon = loadedPicture_;
      app.Inflate(appHolderTemplate.get());
    }
    if (app.bannerActive) {
      co_await LoadPanelPicture(app.id + "_banner", app.bannersrc);
      app.banner = loadedPicture_;
      bannerApp = static_cast<int>(appsPanel.size());
      bannerActiveIndexes.push_back(bannerApp);
    }
    appsPanel.push_back(std::move(app));
    if (grid) grid->UpdateSize();
    moreAppsReady = true;
  }
  if (!bannerActiveIndexes.empty()) PickRandomBanner();
}

void MoreAppsButton::PickRandomBanner() {
  bannerApp = bannerActiveIndexes[static_cast<size_t>(Random::Range(0, static_cast<int>(bannerActiveIndexes.size())))];
  Log::Info("Banner Image: " + appsPanel[static_cast<size_t>(bannerApp)].id);
}

const PanelApp* MoreAppsButton::BannerApp() const {
  if (bannerApp < 0 || bannerApp >= static_cast<int>(appsPanel.size())) return nullptr;
  return &appsPanel[static_cast<size_t>(bannerApp)];
}

void MoreAppsButton::OpenPanel() {
  if (moreAppsPanel) moreAppsPanel->SetActive(true);
  panelOpen = true;
}

void MoreAppsButton::ClosePanel() {
  if (moreAppsPanel) moreAppsPanel->SetActive(false);
  panelOpen = false;
}

void MoreAppsButton::ShowBanner() {
  Log::Warning("ShowBanner");
  const PanelApp* app = BannerApp();
  if (!app || !bannerObject) {
    Log::Warning("Banner app was null");
    ManagerAds::CompletePendingAd();
    return;
  }
  Transform* frame = bannerObject->transform()->childCount() > 1 ? bannerObject->transform()->GetChild(1) : nullptr;
  if (frame && frame->childCount() > 0)
    if (auto* image = frame->GetChild(0)->gameObject()->GetComponent<Image>()) image->sprite = app->banner;
  auto* press = bannerObject->GetComponent<Button>();
  if (!press) press = bannerObject->AddComponent<Button>();
  press->onClick.Clear();
  std::string address = app->googleplayurl;
  press->onClick.Add([address] { Browser::OpenURL(address); });
  bannerObject->SetActive(true);
  PickRandomBanner();
}

void MoreAppsButton::CloseBanner() {
  Log::Warning("CrossPromotion closed");
  if (bannerObject) bannerObject->SetActive(false);
  ManagerAds::CompletePendingAd();
}
