/*
 * Runs MoreAppsButton against a local HTTP server and checks what it shows, logs, opens and
 * stores. The fixture serves two small pictures, builds the scene objects the component works on,
 * and replaces the browser with a recorder of addresses. A test sets its feeds on the server,
 * calls Make, then steps the engine until a list fills or a log line appears. Downloads and cache
 * writes run in real time while frames advance the game clock, so results are polled for, and
 * exact frame counts are used for the retry delays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ProfileFixture.h"
#include "app/User.h"
#include "platform/base/PngFile.h"
#include "platform/net/Browser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MoreAppsButton.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkWait.h"

namespace {
using Response = LocalHttpServer::Response;

// Encodes the picture by writing it to `scratch` and reading the file back as raw bytes. The file
// stays on disk, and the damaged-cache test later reads red.png and blue.png from there.
std::string PngBytes(int size, Rgba8 colour, const std::filesystem::path& scratch) {
  Picture picture(size, size, colour);
  PngFile::Write(picture, scratch.string());
  std::ifstream in(scratch, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CrossPromotionTest : public ProfileTest {
 protected:
  // Answers on real addresses, so the feeds and pictures go through the component's own download
  // path. Its hit counts show whether a picture came from the network or from the cache.
  LocalHttpServer server;
  std::vector<std::string> opened;

  void SetUp() override {
    ProfileTest::SetUp();
    // The profile's language decides which title an entry shows: with "es" here, a feed offering
    // Spanish and English gives the Spanish one.
    ManagerUser::UserInfo = std::make_shared<User>();
    ManagerUser::UserInfo->Language = "es";
    // The opener captures this fixture, so TearDown has to take it out again. Returning true
    // reports the address as opened.
    Browser::SetOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    // The two pictures differ in size, 4 and 6 pixels, so a sprite's width alone tells which one
    // was loaded.
    server.Set("/red.png", Response::Ok(PngBytes(4, {255, 0, 0, 255}, dir / "red.png")));
    server.Set("/blue.png", Response::Ok(PngBytes(6, {0, 0, 255, 255}, dir / "blue.png")));
  }
  void TearDown() override {
    if (HasFailure())
      for (const std::string& text : log.texts()) std::printf("  log: %s\n", text.c_str());
    Browser::SetOpener(nullptr);
    // This flag is static and outlives the component, so without the reset a later test would
    // start with it already true.
    MoreAppsButton::moreAppsReady = false;
    ProfileTest::TearDown();
  }
  std::filesystem::path cache() const { return dir / "cache"; }

  // The component as a scene holds it: a panel with an entry template, the button picture, a banner.
  MoreAppsButton* Make(const std::string& buttonFeed, const std::string& panelFeed) {
    auto* go = GameObject::Create("MoreApps");
    // The references and addresses are filled in on a local value first, and AddComponent receives
    // them together, so the component has them before its first frame.
    MoreAppsButton data;
    auto* more = &data;
    GameObject* panel = GameObject::Create("Panel", go->transform());
    GameObject* entry = GameObject::Create("Entry", panel->transform());
    // The tests find an entry's title by position: the holder is child 0 of the entry, and in it
    // the icon is child 0 and the title child 1. Reordering these objects breaks those lookups.
    GameObject* holder = GameObject::Create("Holder", entry->transform());
    GameObject::Create("Icon", holder->transform())->AddComponent<Image>();
    GameObject::Create("Title", holder->transform())->AddComponent<Text>();
    GameObject* show = GameObject::Create("Show", go->transform());
    GameObject* banner = GameObject::Create("Banner", go->transform());
    GameObject::Create("Close", banner->transform());
    GameObject* frame = GameObject::Create("Frame", banner->transform());
    GameObject::Create("Image", frame->transform())->AddComponent<Image>();
    more->moreAppsPanel = panel;
    more->appHolderTemplate = entry;
    more->showObject = show;
    more->showImage = show->AddComponent<Image>();
    more->bannerObject = banner;
    // An empty path stays an empty address instead of becoming the server's root, because the
    // component takes an empty address as no feed to fetch.
    more->uriButton = buttonFeed.empty() ? "" : server.Url(buttonFeed);
    more->uriPopup = panelFeed.empty() ? "" : server.Url(panelFeed);
    // Bounds each request in real time. A test that needs other limits changes them on the
    // returned component before stepping the first frame, which is when the fetch starts.
    more->requestOptions.totalTimeoutMs = 2000;
    return go->AddComponent<MoreAppsButton>(data);
  }
  // Steps until the log holds the text at least `count` times. Lines from earlier in the test
  // count too, so a test that repeats a message clears the log first.
  bool StepUntilLogged(const std::string& text, int count = 1) {
    return StepUntil(engine, [&] { return log.Count(text) >= count; });
  }
  // Builds one panel entry. The parts are inserted as they are, without XML escaping, and an empty
  // `icon` or `banner` leaves that element out altogether.
  static std::string App(const std::string& id, const std::string& bundle, const std::string& stores,
                         const std::string& icon, const std::string& banner, const std::string& titles) {
    return "<app id=\"" + id + "\">" + stores + "<appbundleid>" + bundle + "</appbundleid>" + icon + banner +
           "<title>" + titles + "</title></app>";
  }
  // Without Amazon the element is absent, which makes the component drop the app. An element that
  // is present but empty is a different case: that app is kept, without a banner.
  std::string Stores(bool withAmazon = true) const {
    return "<googleplayurl>https://play.example.com/a</googleplayurl><applestoreurl>https://apps.example.com/a"
           "</applestoreurl>" +
           std::string(withAmazon ? "<amazonstoreurl>https://amazon.example.com/a</amazonstoreurl>" : "");
  }
  // The icon is marked active with "1" and the banner with "true", so the tests cover both
  // spellings.
  std::string Icon() const { return "<icon active=\"1\">" + server.Url("/red.png") + "</icon>"; }
  std::string Banner() const { return "<banner active=\"true\">" + server.Url("/blue.png") + "</banner>"; }
};

TEST_F(CrossPromotionTest, WithoutFeedsItLogsItsStartAndStaysIdle) {
  MoreAppsButton* more = Make("", "");
  // 600 frames of 0.02 s are 12 s of game time, longer than the 10 s feed retry, so a delayed
  // download attempt would also show in the log.
  Frames(600);
  EXPECT_TRUE(log.Contains("Folder path is: " + cache().string()));
  EXPECT_TRUE(log.Contains("More apps: no feeds to fetch"));
  EXPECT_FALSE(log.Contains("Downloading more apps..."));
  EXPECT_FALSE(more->moreAppsPanel->activeSelf());
  EXPECT_FALSE(more->appHolderTemplate->activeSelf());
  EXPECT_FALSE(more->bannerObject->activeSelf());
}

TEST_F(CrossPromotionTest, AGoodFeedFillsThePanelCachesAndNeverFetchesAgain) {
  server.Set("/button.xml", Response::Ok("<moreapps><app id=\"btn\" imagesrc=\"" + server.Url("/red.png") +
                                         "\"/></moreapps>"));
  server.Set("/panel.xml",
             Response::Ok("<moreapps>" +
                          App("noamazon", "com.example.noamazon", Stores(false), Icon(), Banner(), "") +
                          App("self", "com.wobblecrest.flumbits", Stores(), Icon(), Banner(), "") +
                          App("other", "com.example.other", Stores(), Icon(), Banner(),
                              "<translation lang=\"es\">Otra</translation><translation lang=\"en\">Other</translation>") +
                          App("untitled", "com.example.untitled", Stores(), Icon(), "", "<translation lang=\"de\">X</translation>") +
                          "</moreapps>"));
  MoreAppsButton* more = Make("/button.xml", "/panel.xml");
  // The two feeds finish in no fixed order, so both lists are waited for. Of the four panel apps
  // two remain: the one without an Amazon address and the one called "self" are left out.
  ASSERT_TRUE(StepUntil(engine, [&] { return more->appsPanel.size() == 2 && !more->appsButton.empty(); }));
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NULL AMAZON"));
  EXPECT_EQ(more->appsPanel[0].id, "other");
  EXPECT_EQ(more->appsPanel[1].id, "untitled");
  EXPECT_TRUE(MoreAppsButton::moreAppsReady);
  EXPECT_TRUE(log.Contains("Banner Image: other"));
  EXPECT_EQ(more->appsButton[0].sprite->width(), 4);
  EXPECT_EQ(more->appsButton[0].sprite->pivot.x, 0.0f);  // downloaded: pivot at the lower left

  // The entries: named after their id, last under the panel, titles in the profile's language or
  // English, empty when neither is there; a press opens the store page.
  Transform* panel = more->moreAppsPanel->transform();
  // Child 0 is the template itself, followed by the two entries in feed order.
  ASSERT_EQ(panel->childCount(), 3);
  GameObject* other = panel->GetChild(1)->gameObject();
  GameObject* untitled = panel->GetChild(2)->gameObject();
  EXPECT_EQ(other->name, "other");
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(other->transform()->GetChild(0)->GetChild(1)->gameObject()->GetComponent<Text>()->text, "Otra");
  // This app has only a German title, which is neither the profile's language nor the English
  // fallback.
  EXPECT_EQ(untitled->transform()->GetChild(0)->GetChild(1)->gameObject()->GetComponent<Text>()->text, "");
  other->GetComponent<Button>()->Click();
  // Comparing the whole list also proves that one press opens one address.
  EXPECT_EQ(opened, std::vector<std::string>{"https://amazon.example.com/a"});

  // The cache is written away from the frame.
  for (const char* file : {"btn", "other_icon", "other_banner", "untitled_icon"})
    EXPECT_TRUE(StepUntil(engine, [&] { return std::filesystem::exists(cache() / file); })) << file;
  EXPECT_FALSE(std::filesystem::exists(cache() / "self_icon"));
  EXPECT_FALSE(std::filesystem::exists(cache() / "noamazon_icon"));
  // Taken after all four cache files exist, so the second component can find every picture on disk
  // and any further hit would be a needless download.
  int redHits = server.Hits("/red.png"), blueHits = server.Hits("/blue.png");

  // The banner opens the other store page.
  more->ShowBanner();
  EXPECT_TRUE(more->bannerObject->activeSelf());
  more->bannerObject->GetComponent<Button>()->Click();
  EXPECT_EQ(opened.back(), "https://play.example.com/a");

  // A second component reads every picture from the cache.
  Destroy(more->gameObject());
  Frames(1);
  MoreAppsButton* again = Make("/button.xml", "/panel.xml");
  ASSERT_TRUE(StepUntil(engine, [&] { return again->appsPanel.size() == 2 && !again->appsButton.empty(); }));
  // Only picture requests are compared; the feeds themselves may be requested again.
  EXPECT_EQ(server.Hits("/red.png"), redHits);
  EXPECT_EQ(server.Hits("/blue.png"), blueHits);
  EXPECT_EQ(again->appsButton[0].sprite->pivot.x, 0.5f);  // read from the cache: pivot at the centre
}

TEST_F(CrossPromotionTest, FailedFeedsComeAgainAfterTenSecondsAndPicturesAfterFive) {
  // `first` is the answer to the first request. Each case makes that request fail in its own way,
  // and all must end in the same 10 s retry.
  struct Case {
    const char* name;
    Response first;
  };
  const Case cases[] = {
      {"server error", Response::Status(500)},
      {"malformed XML", Response::Ok("<moreapps><app id='a'></moreapps>")},
      {"larger than the limit", Response::Ok("<moreapps>" + std::string(5000, ' ') + "</moreapps>")},
      {"never answers", Response::Silent()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case logs the same messages, so the counts below hold only if they start from zero.
    log.Clear();
    server.Set("/feed.xml", c.first);
    MoreAppsButton* more = Make("/feed.xml", "");
    // The oversized feed has 5000 spaces and passes this limit, while the other answers stay far
    // below it.
    more->requestOptions.maxBytes = 1000;
    more->requestOptions.totalTimeoutMs = 300;  // set before its first frame, when it fetches
    ASSERT_TRUE(StepUntilLogged("Error downloading more apps, retrying in 10 seconds..."));
    // Swapped in before the retry is due, so the second request gets a valid, empty feed.
    server.Set("/feed.xml", Response::Ok("<moreapps/>"));
    // The retry starts from the beginning: the folder is logged again 10 s (500 frames) later.
    Frames(499);
    EXPECT_EQ(log.Count("Folder path is: " + cache().string()), 1);
    // The 499 frames so far make 9.98 s; this one reaches 10 s and must start the retry.
    engine.Step(0.02f);
    EXPECT_EQ(log.Count("Folder path is: " + cache().string()), 2);
    // A component left alive would go on logging into the next case's counts.
    Destroy(more->gameObject());
    Frames(1);
  }

  log.Clear();
  server.Set("/later.png", Response::Status(404));
  server.Set("/feed.xml", Response::Ok("<moreapps><app id=\"late\" imagesrc=\"" + server.Url("/later.png") +
                                       "\"/></moreapps>"));
  MoreAppsButton* more = Make("/feed.xml", "");
  ASSERT_TRUE(StepUntilLogged("Error downloading image late , retrying in 5 seconds..."));
  int hits = server.Hits("/later.png");
  server.Set("/later.png", Response::Ok(PngBytes(3, {1, 2, 3, 255}, dir / "l.png")));
  Frames(249);  // 4.98 s: not asked again yet
  // Requests travel in real time, so a retry sent too early gets 50 ms to reach the server before
  // its hits are compared.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server.Hits("/later.png"), hits);
  engine.Step(0.02f);
  ASSERT_TRUE(StepUntil(engine, [&] { return !more->appsButton.empty(); }));
  // Exactly one more request: the picture is asked for once after the delay, not once a frame.
  EXPECT_EQ(server.Hits("/later.png"), hits + 1);
}

TEST_F(CrossPromotionTest, AnUndecodableCachedPictureIsFetchedAgain) {
  std::filesystem::create_directories(cache());
  // Stored under the app's id before the component exists, so its first look in the cache finds
  // bytes that do not decode.
  std::ofstream(cache() / "btn") << "not a picture";
  server.Set("/button.xml", Response::Ok("<moreapps><app id=\"btn\" imagesrc=\"" + server.Url("/red.png") +
                                         "\"/></moreapps>"));
  MoreAppsButton* more = Make("/button.xml", "");
  ASSERT_TRUE(StepUntil(engine, [&] { return !more->appsButton.empty(); }));
  EXPECT_EQ(server.Hits("/red.png"), 1);
  // The good picture replaces the broken one (written away from the frame).
  EXPECT_TRUE(StepUntil(engine, [&] {
    std::error_code ec;
    return std::filesystem::file_size(cache() / "btn", ec) > 20u;
  }));
}

// A cached entry whose bytes changed on the disk is not believed, even when they still make a
// picture: here the entry of the 4-pixel red picture holds the 6-pixel blue one instead. It is
// fetched again and written whole again.
TEST_F(CrossPromotionTest, ADamagedCachedPictureIsFetchedAgainAndWrittenWholeAgain) {
  server.Set("/button.xml", Response::Ok("<moreapps><app id=\"btn\" imagesrc=\"" + server.Url("/red.png") +
                                         "\"/></moreapps>"));
  MoreAppsButton* more = Make("/button.xml", "");
  ASSERT_TRUE(StepUntil(engine, [&] { return !more->appsButton.empty(); }));
  // Reads the whole cache entry; a file that cannot be opened gives an empty vector, so this can
  // be polled before the entry is written.
  auto read = [this] {
    std::ifstream in(cache() / "btn", std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(StepUntil(engine, [&] { return read().size() > 20u; }));
  const std::vector<char> whole = read();
  Destroy(more->gameObject());
  Frames(1);

  // The entry's picture bytes (at its end) become the blue picture's; what comes before them stays.
  auto bytesOf = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<char> red = bytesOf(dir / "red.png"), blue = bytesOf(dir / "blue.png");
  ASSERT_FALSE(blue.empty());
  // Guards the subtraction below: with an entry shorter than the picture, the end of the copied
  // range would lie before its start.
  ASSERT_GE(whole.size(), red.size());
  // An entry is a magic, a checksum and then the picture's bytes. Cutting red.size() bytes off the
  // end keeps the first two, so the red picture's checksum now stands before the blue picture and
  // no longer matches.
  std::vector<char> damaged(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(red.size()));
  damaged.insert(damaged.end(), blue.begin(), blue.end());
  // The temporary stream closes at the end of this statement, so the damaged entry is fully on
  // disk before the next component looks for it.
  std::ofstream(cache() / "btn", std::ios::binary | std::ios::trunc).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
  const int hits = server.Hits("/red.png");
  log.Clear();

  MoreAppsButton* again = Make("/button.xml", "");
  ASSERT_TRUE(StepUntil(engine, [&] { return !again->appsButton.empty(); }));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cached picture btn cannot be read; fetching it again"));
  EXPECT_EQ(server.Hits("/red.png"), hits + 1);
  EXPECT_EQ(again->appsButton[0].sprite->width(), 4);  // the red picture, not the blue one
  // Polled because the write happens away from the frame. The comparison covers the magic and
  // checksum as well as the picture.
  EXPECT_TRUE(StepUntil(engine, [&] { return read() == whole; }));
}

TEST_F(CrossPromotionTest, IdsThatAreNotPlainFileNamesWriteNothing) {
  server.Set("/button.xml", Response::Ok("<moreapps><app id=\"../../x\" imagesrc=\"" + server.Url("/red.png") +
                                         "\"/><app id=\"/tmp/abs\" imagesrc=\"" + server.Url("/red.png") +
                                         "\"/></moreapps>"));
  server.Set("/panel.xml", Response::Ok("<moreapps>" + App("../evil", "com.example.e", Stores(), Icon(), Banner(), "") +
                                        "</moreapps>"));
  // is_empty below throws for a directory that does not exist, so the folder is made here rather
  // than left to the component.
  std::filesystem::create_directories(cache());
  MoreAppsButton* more = Make("/button.xml", "/panel.xml");
  // Two ids in the button feed and one in the panel feed are refused, each with its own log line.
  ASSERT_TRUE(StepUntilLogged("Skipping an app whose id is not a plain file name", 3));
  Frames(30);
  // Refused apps are dropped before their pictures are requested, so nothing is downloaded for
  // them.
  EXPECT_EQ(server.Hits("/red.png"), 0);
  EXPECT_TRUE(more->appsPanel.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
  // Joining a folder with an absolute path yields the absolute path alone, so an unchecked id of
  // this form would leave the cache folder entirely.
  EXPECT_FALSE(std::filesystem::exists("/tmp/abs"));
  EXPECT_TRUE(std::filesystem::is_empty(cache()));

  // Covers the edges of the rule: 64 characters pass and 65 do not, both kinds of slash are
  // refused, and so are the dot names, a letter outside ASCII and the empty name.
  const std::pair<std::string, bool> names[] = {{"app_1.2-b", true}, {"..", false},          {".", false},
                                                {"a/b", false},       {"a\\b", false},        {"", false},
                                                {"é", false},         {std::string(64, 'a'), true},
                                                {std::string(65, 'a'), false}};
  for (auto [name, safe] : names) EXPECT_EQ(IsSafeCacheName(name), safe) << name;
}

TEST_F(CrossPromotionTest, StorePagesOpenOnlyForWebAddresses) {
  PanelApp app;
  app.id = "odd";
  // Set directly on the app, with no feed involved, so the check is shown to act when the entry is
  // pressed.
  app.amazonstoreurl = "javascript:alert(1)";
  GameObject* panel = GameObject::Create("Panel");
  GameObject* entry = GameObject::Create("Entry", panel->transform());
  GameObject* clone = app.Inflate(entry);
  ASSERT_TRUE(clone);
  clone->GetComponent<Button>()->Click();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Not opening \"javascript:alert(1)\": only http and https addresses are opened"));
}

// The P key shows the banner (once per press; other keys do not); without a banner app it says so
// and completes the pending advert. An entry whose Amazon address is present but empty gets no banner.
TEST_F(CrossPromotionTest, ThePKeyShowsTheBannerAndAnEmptyAmazonAddressGivesNone) {
  const std::string emptyAmazon =
      "<googleplayurl>https://play.example.com/e</googleplayurl><applestoreurl>https://apps.example.com/e"
      "</applestoreurl><amazonstoreurl></amazonstoreurl>";
  server.Set("/panel.xml", Response::Ok("<moreapps>" + App("empty", "com.example.empty", emptyAmazon, Icon(), Banner(), "") +
                                        "</moreapps>"));
  server.Set("/button.xml", Response::Ok("<moreapps/>"));
  MoreAppsButton* more = Make("/button.xml", "/panel.xml");
  ASSERT_TRUE(StepUntil(engine, [&] { return more->appsPanel.size() == 1; }));
  EXPECT_FALSE(more->appsPanel[0].bannerActive);
  EXPECT_TRUE(more->bannerActiveIndexes.empty());
  // One frame runs after each half of the press, so the component sees the key go down and come
  // up, and the next call counts as a new press.
  auto key = [&](KeyCode code) {
    Input::FeedKeyDown(code);
    Frames(1);
    Input::FeedKeyUp(code);
    Frames(1);
  };
  key(KeyCode::O);
  EXPECT_EQ(log.Count("ShowBanner"), 0);
  key(KeyCode::P);
  EXPECT_EQ(log.Count("ShowBanner"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Banner app was null"));
  EXPECT_FALSE(more->bannerObject->activeSelf());
  // Were this component still alive, it would answer the second P press too and the count of one
  // "ShowBanner" would fail.
  Destroy(more->gameObject());
  Frames(1);

  log.Clear();
  server.Set("/panel2.xml", Response::Ok("<moreapps>" + App("other", "com.example.other", Stores(), Icon(), Banner(), "") +
                                         "</moreapps>"));
  more = Make("/button.xml", "/panel2.xml");
  // Waits until the app is listed as having a banner and can be returned as the banner app;
  // pressing P sooner would give the "Banner app was null" warning again.
  ASSERT_TRUE(StepUntil(engine, [&] { return more->BannerApp() != nullptr && !more->bannerActiveIndexes.empty(); }));
  Frames(1);
  key(KeyCode::P);
  EXPECT_EQ(log.Count("ShowBanner"), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Banner app was null"));
  EXPECT_TRUE(more->bannerObject->activeSelf());
}
}  // namespace
