/*
 * Fetches two XML feeds of other apps: one gives pictures that the button shows in turn, the other
 * fills a panel and supplies banners. Each picture is looked for in a cache folder first, then
 * downloaded, and the result is left in maps that the waiting routine empties through TakeLoaded.
 * Parsing, file access and decoding run on worker threads, while routines poll for their results,
 * so the members are changed from the frame. The panel feed starts after the button feed has been
 * parsed, because both pass through the same parsed_ members. Closing the banner completes the
 * advert that waited for it.
 */
#include "shell/MoreAppsButton.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>

#include "app/BuildSettings.h"
#include "platform/base/Log.h"
#include "platform/base/PngFile.h"
#include "platform/base/Random.h"
#include "platform/core/Input.h"
#include "platform/files/CacheFile.h"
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
// A static inside a function is created on first use, so the override can be set at any point of
// the start-up.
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

// The comparison is exact: "True" or "yes" counts as off, and so does an empty flag.
bool IsActive(const std::string& flag) { return flag == "1" || flag == "true"; }

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

PicturePtr Decode(const std::vector<uint8_t>& bytes, Vector2 pivot, const std::string& name) {
  auto picture = std::make_shared<Picture>();
  // Bytes that are no readable PNG, or a picture above the pixel limit, give null.
  if (!PngFile::Decode(bytes.data(), bytes.size(), *picture, nullptr, MoreAppsButton::kMaxPicturePixels)) return nullptr;
  picture->pixelsPerUnit = 100;
  picture->pivot = pivot;
  picture->name = name;
  return picture;
}

// A cached picture: a magic, a checksum of the fetched bytes, and those bytes (the file as the server
// gave it).
constexpr char kEntryMagic[8] = {'F', 'L', 'B', 'A', 'P', 'P', '0', '1'};
// 8 bytes of magic and 8 of checksum, so the picture starts at offset 16.
constexpr size_t kEntryHeader = sizeof kEntryMagic + sizeof(uint64_t);

// The fetched bytes a cache file holds, or nothing when it is damaged (or not an entry at all).
std::optional<std::vector<uint8_t>> EntryBytes(const std::vector<uint8_t>& file) {
  // The size is tested first, so the comparison and the checksum read stay inside the file.
  if (file.size() < kEntryHeader || std::memcmp(file.data(), kEntryMagic, sizeof kEntryMagic) != 0) return std::nullopt;
  uint64_t stored = 0;
  // Copied rather than cast, since the byte buffer has no type or alignment of a uint64_t.
  // SaveAway writes the checksum in the same machine byte order.
  std::memcpy(&stored, file.data() + sizeof kEntryMagic, sizeof stored);
  std::vector<uint8_t> bytes(file.begin() + static_cast<std::ptrdiff_t>(kEntryHeader), file.end());
  if (CacheFile::Checksum({CacheFile::Bytes(bytes.data(), bytes.size())}) != stored) return std::nullopt;
  return bytes;
}

template <class T> bool Ready(const std::future<T>& job) {
  // A zero wait only polls, so the frame is not held up.
  return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Waits for the frame that hands the request's result over.
WaitAwaiter Arrival(const WebRequestPtr& request) {
  return WaitUntil([request] { return request->isDone(); });
}
}  // namespace

// Has to be called before Awake, which is where the overrides are copied into the component's
// addresses.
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
  // The flags are static and outlive the object, so the next scene would otherwise start with the
  // old values.
  panelOpen = false;
  moreAppsReady = false;
}

// Tries the button feed until it parses, then starts one loader per app, the picture cycle and the
// panel, and ends.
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
    if (request->succeeded()) co_await ParseAway(request);
    // Moving the result out leaves parsed_ null. A failed request skips ParseAway, so feed is null
    // then too and the loop tries again.
    std::shared_ptr<XmlDocument> feed = std::move(parsed_);
    std::vector<XmlNode> apps = std::move(parsedApps_);
    if (request->succeeded() && !feed) Log::Warning("More apps feed is not valid XML: " + parseError_);
    if (!feed) {
      Log::Info("Error downloading more apps, retrying in 10 seconds...");
      co_await Wait(kFeedRetry);
      continue;
    }
    for (const XmlNode& app : apps) {
      std::string id = app.attribute("id");
      // The id is joined to the cache folder as a file name; one like "../x" would point outside
      // it.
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

// Leaves its result in parsed_, parsedApps_ and parseError_, which the caller has to take before
// another parse starts. A null parsed_ means that the text was not valid XML.
Routine MoreAppsButton::ParseAway(WebRequestPtr request) {
  parsed_.reset();
  parsedApps_.clear();
  parseError_.clear();
  // Parsing and the query run away from the frame; one app beyond the limit tells that there are more.
  struct Parsed {
    std::shared_ptr<XmlDocument> document;
    std::vector<XmlNode> apps;
    std::string error;
  };
  // The delivered request's bytes no longer change: the worker reads them where they are.
  auto job = std::make_shared<std::future<Parsed>>(std::async(std::launch::async, [request] {
    Parsed out{std::make_shared<XmlDocument>(), {}, {}};
    const std::vector<uint8_t>& bytes = request->data();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (out.document->Parse(text, &out.error))
      out.apps = out.document->Select("/moreapps/app[position() <= " + std::to_string(kMaxEntries + 1) + "]");
    else
      out.document.reset();
    return out;
  }));
  // std::function needs a copyable callable and a future can only be moved, which is why the job
  // is held through a shared pointer.
  std::function<bool()> ready = [job] { return Ready(*job); };
  co_await WaitUntil(ready);
  // The future is ready here, so get returns without blocking. It can be called once.
  Parsed result = job->get();
  parsed_ = std::move(result.document);
  parsedApps_ = std::move(result.apps);
  parseError_ = std::move(result.error);
  if (parsedApps_.size() > kMaxEntries) {
    parsedApps_.resize(kMaxEntries);
    Log::Warning("A more-apps feed has more than " + std::to_string(kMaxEntries) + " apps; the first ones are taken");
  }
}

// With a path it reads the cache entry and ignores the bytes passed in; with an empty path it
// decodes those bytes. The outcome goes to decoded_ under the name.
Routine MoreAppsButton::DecodeAway(std::string name, std::string path, std::vector<uint8_t> bytes, Vector2 pivot) {
  // An earlier attempt's result is cleared, so it cannot be taken for this one's.
  decoded_[name] = {};
  // Reading the cache and decoding run away from the frame; the picture is refused from its header
  // when it has more pixels than a feed picture may cost.
  auto job = std::make_shared<std::future<Decoded>>(
      std::async(std::launch::async, [name, path, bytes = std::move(bytes), pivot]() mutable {
        Decoded out;
        if (!path.empty()) {
          std::error_code ec;
          // A missing file leaves found false, while a damaged one returns with found true and no
          // picture. LoadPicture deletes the file in the second case.
          if (!std::filesystem::is_regular_file(path, ec)) return out;
          out.found = true;
          std::ifstream in(path, std::ios::binary);
          std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
          std::optional<std::vector<uint8_t>> whole = EntryBytes(file);
          if (!whole) return out;  // damaged: fetched again
          bytes = std::move(*whole);
        }
        out.picture = Decode(bytes, pivot, name);
        return out;
      }));
  std::function<bool()> ready = [job] { return Ready(*job); };
  co_await WaitUntil(ready);
  decoded_[name] = job->get();
}

// Ends with an entry in loaded_ in every case: the picture, or null after the last attempt. The
// caller takes it with TakeLoaded.
Routine MoreAppsButton::LoadPicture(std::string name, std::string address, Vector2 downloadedPivot, bool announce) {
  // The cached copy gets a centred pivot; downloadedPivot applies to a picture that has just been
  // fetched.
  co_await DecodeAway(name, Files::PathCombine(folder, name), {}, {0.5f, 0.5f});
  Decoded cached = decoded_[name];
  if (cached.picture) {
    loaded_[name] = cached.picture;
    co_return;
  }
  if (cached.found) {
    Log::Warning("Cached picture " + name + " cannot be read; fetching it again");
    Files::DeleteFile(Files::PathCombine(folder, name));
  }
  if (announce) Log::Info("Image <" + name + "> is NOT cached. Downloading form the Internet");
  for (int attempt = 1;; ++attempt) {
    WebRequestPtr request = WebRequest::Get(address, requestOptions);
    co_await Arrival(request);
    if (request->succeeded()) {
      // A download that arrives but does not decode counts as a failed attempt and is retried like
      // a network error.
      co_await DecodeAway(name, "", request->data(), downloadedPivot);
      if (PicturePtr picture = decoded_[name].picture) {
        loaded_[name] = picture;
        // Saving follows a successful decode, so broken downloads stay out of the cache. It runs
        // as its own routine, and the picture can be used before the write ends.
        StartRoutine(SaveAway(name, request->data()));
        co_return;
      }
    }
    // Tested before the wait, so no pause follows the last attempt.
    if (attempt >= kPictureAttempts) {
      Log::Warning("Giving up on image " + name + " after " + std::to_string(kPictureAttempts) + " attempts");
      loaded_[name] = nullptr;
      co_return;
    }
    Log::Info("Error downloading image " + name + " , retrying in 5 seconds...");
    co_await Wait(kPictureRetry);
  }
}

// Hands the picture over and forgets both records of the name. Null stands for an unknown name as
// well as for a picture that was given up.
PicturePtr MoreAppsButton::TakeLoaded(const std::string& name) {
  auto it = loaded_.find(name);
  if (it == loaded_.end()) return nullptr;
  PicturePtr picture = std::move(it->second);
  loaded_.erase(it);
  decoded_.erase(name);
  return picture;
}

Routine MoreAppsButton::PictureLoader(std::string id, std::string imagesrc) {
  co_await LoadPicture(id, imagesrc, {0, 0}, true);
  // Pictures join in the order they arrive, not in the feed's order; one that failed is left out.
  if (PicturePtr picture = TakeLoaded(id)) appsButton.push_back({id, imagesrc, picture});
}

Routine MoreAppsButton::SaveAway(std::string name, std::vector<uint8_t> bytes) {
  // The write runs away from the frame; what it reports is logged here. The entry carries a checksum
  // of the bytes, so a damaged one is fetched again instead of believed.
  auto job = std::make_shared<std::future<bool>>(
      std::async(std::launch::async, [path = Files::PathCombine(folder, name), bytes = std::move(bytes)] {
        // Taken over the same bytes that EntryBytes checks: the picture alone, without the header.
        const uint64_t checksum = CacheFile::Checksum({CacheFile::Bytes(bytes.data(), bytes.size())});
        return CacheFile::Write(path, {CacheFile::Bytes(kEntryMagic, sizeof kEntryMagic), CacheFile::Bytes(&checksum, 1),
                                       CacheFile::Bytes(bytes.data(), bytes.size())});
      }));
  std::function<bool()> ready = [job] { return Ready(*job); };
  co_await WaitUntil(ready);
  if (job->get()) {
    Log::Info("Saved Data to: " + Backslashed(folder));
  } else {
    Log::Warning("Failed To Save Data to: " + Backslashed(folder));
  }
}

Routine MoreAppsButton::PictureCycle() {
  // The list must have an entry before the loop, which divides by its size. If no picture ever
  // loads, the routine stays here.
  co_await WaitUntil([this] { return !appsButton.empty(); });
  if (showObject) showObject->SetActive(false);
  // The size is read again at each step, so pictures that arrive late join the round.
  for (size_t i = 0;; i = (i + 1) % appsButton.size()) {
    if (showImage) showImage->sprite = appsButton[i].sprite;
    co_await Wait(showTime);
  }
}

Routine MoreAppsButton::PanelLoader() {
  std::shared_ptr<XmlDocument> feed;
  std::vector<XmlNode> nodes;
  for (;;) {
    WebRequestPtr request = WebRequest::Get(uriPopup, requestOptions);
    co_await Arrival(request);
    if (request->succeeded()) co_await ParseAway(request);
    feed = std::move(parsed_);
    nodes = std::move(parsedApps_);
    if (request->succeeded() && !feed) Log::Warning("Panel apps feed is not valid XML: " + parseError_);
    if (feed) break;
    Log::Info("Error downloading panel apps, retrying in 10 seconds...");
    co_await Wait(kFeedRetry);
  }
  std::vector<PanelApp> apps;
  for (const XmlNode& node : nodes) {
    PanelApp app;
    app.id = node.attribute("id");
    XmlNode google = node.child("googleplayurl"), apple = node.child("applestoreurl"),
            amazon = node.child("amazonstoreurl");
    // All three store elements must be present, though their text may be empty; otherwise the
    // entry is skipped.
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
    // The feed may list this game too, and it should not advertise itself.
    if (app.appbundleid == BuildSettings::BundleIdentifier) continue;
    for (const XmlNode& translation : node.Select("title/translation"))
      app.title[translation.attribute("lang")] = translation.text();
    apps.push_back(std::move(app));
  }
  // Each entry loads on its own: one whose pictures are slow or broken holds up no other.
  entriesLoading_ = static_cast<int>(apps.size());
  // The count above is set before the entries start, because each of them counts it down. With no
  // entries nothing starts, and moreAppsReady stays false.
  for (size_t i = 0; i < apps.size(); ++i) StartRoutine(PanelEntry(std::move(apps[i]), static_cast<int>(i)));
}

// Loads the pictures of one app and then files it in the panel's lists. The order argument is the
// app's position among the accepted entries of the feed. An app without any picture is filed as
// well.
Routine MoreAppsButton::PanelEntry(PanelApp app, int order) {
  GameObject* shown = nullptr;
  if (app.iconActive) {
    // The suffixes keep an app's icon, banner and button picture apart in the cache and in the
    // maps, since all three build on the id.
    co_await LoadPicture(app.id + "_icon", app.iconsrc, {0.5f, 0.5f}, false);
    app.icon = TakeLoaded(app.id + "_icon");
    if (app.icon) shown = app.Inflate(appHolderTemplate.get());
  }
  if (app.bannerActive) {
    co_await LoadPicture(app.id + "_banner", app.bannersrc, {0.5f, 0.5f}, false);
    app.banner = TakeLoaded(app.id + "_banner");
    // A banner that failed to load switches the flag off, so from here on a set flag means that
    // there is a picture.
    app.bannerActive = app.banner != nullptr;
  }
  // Entries arrive in any order; the panel and the list keep the feed's.
  const size_t at = static_cast<size_t>(std::upper_bound(panelOrder_.begin(), panelOrder_.end(), order) - panelOrder_.begin());
  if (shown && appHolderTemplate) {
    int before = 0;
    // Entries without an icon have no clone in the panel and are not counted. If two of three
    // earlier entries have icons and the template has index 0, this clone goes to index 3.
    for (size_t i = 0; i < at; ++i) before += appsPanel[i].icon != nullptr;
    shown->transform()->SetSiblingIndex(appHolderTemplate->transform()->GetSiblingIndex() + 1 + before);
  }
  const PanelApp* current = BannerApp();
  // The id is copied because the insertion below can move the list's storage and leave the pointer
  // dangling.
  const std::string currentId = current ? current->id : std::string();
  const bool hasBanner = app.bannerActive;
  // Both lists get the entry at the same position, so they stay parallel and panelOrder_ stays
  // sorted. With orders 0 and 3 filed, order 2 goes to position 1.
  panelOrder_.insert(panelOrder_.begin() + static_cast<std::ptrdiff_t>(at), order);
  appsPanel.insert(appsPanel.begin() + static_cast<std::ptrdiff_t>(at), std::move(app));
  // The insertion shifts the entries behind it, so the stored indexes are built anew.
  bannerActiveIndexes.clear();
  bannerApp = -1;
  for (size_t i = 0; i < appsPanel.size(); ++i) {
    if (!appsPanel[i].bannerActive) continue;
    bannerActiveIndexes.push_back(static_cast<int>(i));
    // A new entry with a banner becomes the current one; otherwise the previous choice is found
    // again by its id at its new index.
    if ((hasBanner && i == at) || (!hasBanner && appsPanel[i].id == currentId)) bannerApp = static_cast<int>(i);
  }
  if (grid) grid->UpdateSize();
  moreAppsReady = true;
  // The last entry to finish, whichever it is, replaces the provisional choice with a random one.
  if (--entriesLoading_ == 0 && !bannerActiveIndexes.empty()) PickRandomBanner();
}

// Needs at least one entry in bannerActiveIndexes; both callers make sure of that.
void MoreAppsButton::PickRandomBanner() {
  bannerApp = bannerActiveIndexes[static_cast<size_t>(Random::Range(0, static_cast<int>(bannerActiveIndexes.size())))];
  Log::Info("Banner Image: " + appsPanel[static_cast<size_t>(bannerApp)].id);
}

// The pointer leads into appsPanel and holds until that list next changes.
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
    // With nothing to show there will be no close, so the waiting advert is completed here; its
    // caller would otherwise wait on.
    ManagerAds::CompletePendingAd();
    return;
  }
  // The picture sits on the first child of the banner's second child. If either is missing, the
  // banner still opens, with its picture unchanged.
  Transform* frame = bannerObject->transform()->childCount() > 1 ? bannerObject->transform()->GetChild(1) : nullptr;
  if (frame && frame->childCount() > 0)
    if (auto* image = frame->GetChild(0)->gameObject()->GetComponent<Image>()) image->sprite = app->banner;
  auto* press = bannerObject->GetComponent<Button>();
  if (!press) press = bannerObject->AddComponent<Button>();
  // Without this, each showing would add one more handler, and a press would open several pages.
  press->onClick.Clear();
  std::string address = app->googleplayurl;
  // The handler keeps its own copy of the address, because the app's entry may move in the list
  // before the press.
  press->onClick.Add([address] { Browser::OpenURL(address); });
  bannerObject->SetActive(true);
  // Chooses the banner for the next showing. A current app exists at this point, so the list of
  // candidates is not empty.
  PickRandomBanner();
}

void MoreAppsButton::CloseBanner() {
  Log::Warning("CrossPromotion closed");
  // The banner is hidden first, so the completion runs with it already gone.
  if (bannerObject) bannerObject->SetActive(false);
  ManagerAds::CompletePendingAd();
}
