// Feeds from a server that means harm, served on 127.0.0.1 and played on the wall clock: a picture
// that claims 16384 x 16384 pixels (whole, and cut to 69 bytes), a feed of 100,000 apps, a first icon
// behind a redirect loop, an icon dripped a byte a second. Each case keeps the process's memory
// within 150 MB of where it started and every frame under 50 ms of the frame thread's time, and the
// good entries still load.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProfileFixture.h"
#include "app/User.h"
#include "platform/base/PngFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/files/CacheFile.h"
#include "shell/MoreAppsButton.h"
#include "support/LocalHttpServer.h"

namespace {
using Response = LocalHttpServer::Response;
using Clock = std::chrono::steady_clock;

void Chunk(std::string& png, const char* type, const std::string& data) {
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((length >> shift) & 0xFF);
  std::string body = std::string(type, 4) + data;
  png += body;
  const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((crc >> shift) & 0xFF);
}

// A valid grey one-bit PNG of side x side pixels, all black: small on the wire, huge when decoded.
std::string HugePng(uint32_t side) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  for (uint32_t v : {side, side})
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xFF);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  const size_t raw = static_cast<size_t>(side) * (1 + side / 8);
  std::string zeros(raw, '\0');
  uLongf packed = compressBound(static_cast<uLong>(raw));
  std::string data(packed, '\0');
  compress2(reinterpret_cast<Bytef*>(data.data()), &packed, reinterpret_cast<const Bytef*>(zeros.data()),
            static_cast<uLong>(raw), 9);
  data.resize(packed);
  Chunk(png, "IDAT", data);
  Chunk(png, "IEND", "");
  return png;
}

std::string SmallPng(const std::filesystem::path& scratch) {
  Picture picture(8, 8, Rgba8{200, 40, 90, 255});
  PngFile::Write(picture, scratch.string());
  std::ifstream in(scratch, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
[[maybe_unused]] long PeakKb() {  // the memory bound is checked only without the sanitizer
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class HostileFeedTest : public ProfileTest {
 protected:
  LocalHttpServer server;
  long startKb = 0;
  double slowestFrameMs = 0;

  void SetUp() override {
    ProfileTest::SetUp();
    ManagerUser::UserInfo = std::make_shared<User>();
    server.Set("/good.png", Response::Ok(SmallPng(dir / "good.png")));
    server.Set("/empty.xml", Response::Ok("<moreapps/>"));
    startKb = ResidentKb();
  }
  void TearDown() override {
    MoreAppsButton::moreAppsReady = false;
    ProfileTest::TearDown();
  }
  MoreAppsButton* Make(const std::string& buttonFeed, const std::string& panelFeed) {
    auto* go = GameObject::Create("MoreApps");
    MoreAppsButton data;
    GameObject* panel = GameObject::Create("Panel", go->transform());
    GameObject* entry = GameObject::Create("Entry", panel->transform());
    GameObject* holder = GameObject::Create("Holder", entry->transform());
    GameObject::Create("Icon", holder->transform())->AddComponent<Image>();
    GameObject::Create("Title", holder->transform())->AddComponent<Text>();
    GameObject* show = GameObject::Create("Show", go->transform());
    GameObject* banner = GameObject::Create("Banner", go->transform());
    data.moreAppsPanel = panel;
    data.appHolderTemplate = entry;
    data.showObject = show;
    data.showImage = show->AddComponent<Image>();
    data.bannerObject = banner;
    data.uriButton = server.Url(buttonFeed);
    data.uriPopup = server.Url(panelFeed);
    data.requestOptions.totalTimeoutMs = 5000;
    data.requestOptions.lowSpeedSeconds = 1;  // a dripping server lets go after a second
    return go->AddComponent<MoreAppsButton>(data);
  }
  // Steps 0.02 s frames on the wall clock until `done` (at most `limit`), timing every frame.
  bool Play(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
    const auto end = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The frame thread's own time: a machine busy with other work may hold it off the processor,
      // which is no cost of the frame.
      const double before = ThreadCpuMs();
      engine.Step(0.02f);
      slowestFrameMs = std::max(slowestFrameMs, ThreadCpuMs() - before);
    }
    return true;
  }
  void ExpectBounded() {
    EXPECT_LT(slowestFrameMs, 50.0);
#if !defined(__SANITIZE_ADDRESS__)
    // (The address sanitizer keeps freed memory aside for a while, so the bound is the plain build's.)
    EXPECT_LT(PeakKb() - startKb, 150L * 1024) << "peak " << PeakKb() << " KB from " << startKb << " KB";
#endif
  }
  static std::string PanelApp(const std::string& id, const std::string& icon) {
    return "<app id=\"" + id + "\"><googleplayurl>https://play.example.com/" + id +
           "</googleplayurl><applestoreurl>https://apps.example.com/" + id +
           "</applestoreurl><amazonstoreurl>https://amazon.example.com/" + id + "</amazonstoreurl><appbundleid>com.example." +
           id + "</appbundleid><icon active=\"1\">" + icon + "</icon></app>";
  }
  int CacheFiles() const {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir / "cache", ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
  }
};

// A picture whose header claims more pixels than a feed picture may cost is refused before its
// pixels are allocated, whole or cut short, downloaded or found in the cache; nothing of it is kept.
TEST_F(HostileFeedTest, HugePicturesAreRefusedFromTheirHeader) {
  const std::string huge = HugePng(16384);
  ASSERT_LT(huge.size(), 2u * 1024 * 1024);
  Picture probe;
  std::string why;
  EXPECT_FALSE(PngFile::Decode(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), probe, &why,
                               MoreAppsButton::kMaxPicturePixels));
  EXPECT_NE(why.find("more pixels"), std::string::npos) << why;
  // A banner-sized picture is still taken.
  const std::string banner = HugePng(1024);
  EXPECT_TRUE(PngFile::Decode(reinterpret_cast<const uint8_t*>(banner.data()), banner.size(), probe, &why,
                              MoreAppsButton::kMaxPicturePixels)) << why;

  server.Set("/huge.png", Response::Ok(huge));
  server.Set("/cut.png", Response::Ok(huge.substr(0, 69)));
  server.Set("/button.xml", Response::Ok("<moreapps><app id=\"huge\" imagesrc=\"" + server.Url("/huge.png") +
                                         "\"/><app id=\"cut\" imagesrc=\"" + server.Url("/cut.png") +
                                         "\"/><app id=\"fine\" imagesrc=\"" + server.Url("/good.png") + "\"/></moreapps>"));
  std::filesystem::create_directories(dir / "cache");
  {  // a whole entry of the cache (magic, checksum, bytes) that holds it, as a damaged cache might
    const uint64_t sum = CacheFile::Checksum({huge});
    ASSERT_TRUE(CacheFile::Write((dir / "cache" / "huge").string(),
                                 {std::string_view("FLBAPP01", 8), CacheFile::Bytes(&sum, 1), huge}));
  }
  MoreAppsButton* more = Make("/button.xml", "/empty.xml");
  ASSERT_TRUE(Play([&] { return log.Count("Giving up on image huge after 4 attempts") == 1 &&
                                log.Count("Giving up on image cut after 4 attempts") == 1; },
                   std::chrono::milliseconds(20000)));
  ASSERT_EQ(more->appsButton.size(), 1u);
  EXPECT_EQ(more->appsButton[0].id, "fine");
  EXPECT_EQ(server.Hits("/huge.png"), MoreAppsButton::kPictureAttempts);
  EXPECT_EQ(server.Hits("/cut.png"), MoreAppsButton::kPictureAttempts);
  EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "huge"));
  EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "cut"));
  ExpectBounded();
}

// A feed of 100,000 apps: the first 24 are taken, so 24 pictures are fetched and cached.
TEST_F(HostileFeedTest, AHundredThousandEntriesCostNoMoreThanAHandful) {
  std::string feed = "<moreapps>";
  for (int i = 0; i < 100000; ++i) feed += "<app id=\"a" + std::to_string(i) + "\" imagesrc=\"" + server.Url("/good.png") + "\"/>";
  feed += "</moreapps>";
  ASSERT_LT(feed.size(), 8u * 1024 * 1024);
  std::string panel = "<moreapps>";
  for (int i = 0; i < 15000; ++i) {
    std::string id = "p";  // appended, not "p" + string: GCC 12 warns of a false overlap there
    id += std::to_string(i);
    panel += PanelApp(id, server.Url("/good.png"));
  }
  panel += "</moreapps>";
  server.Set("/many.xml", Response::Ok(feed));
  server.Set("/panel.xml", Response::Ok(panel));
  MoreAppsButton* more = Make("/many.xml", "/panel.xml");
  more->requestOptions.maxBytes = 16u * 1024 * 1024;
  ASSERT_TRUE(Play([&] { return more->appsButton.size() == MoreAppsButton::kMaxEntries &&
                                more->appsPanel.size() == MoreAppsButton::kMaxEntries &&
                                CacheFiles() == 2 * static_cast<int>(MoreAppsButton::kMaxEntries); },
                   std::chrono::milliseconds(20000)));
  Play([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(more->appsButton.size(), MoreAppsButton::kMaxEntries);
  EXPECT_EQ(more->appsPanel.size(), MoreAppsButton::kMaxEntries);
  EXPECT_EQ(server.Hits("/good.png"), 2 * static_cast<int>(MoreAppsButton::kMaxEntries));
  EXPECT_EQ(CacheFiles(), 2 * static_cast<int>(MoreAppsButton::kMaxEntries));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "A more-apps feed has more than 24 apps; the first ones are taken"));
  ExpectBounded();
}

// A first icon behind a redirect loop, and one dripped a byte a second, hold up no later entry;
// each is given up after its bounded tries.
TEST_F(HostileFeedTest, ABadFirstIconOrASlowServerHoldsUpNoOtherEntry) {
  server.Set("/loop.png", Response::Redirect(server.Url("/loop.png")));
  server.Set("/drip.png", Response::Drip(SmallPng(dir / "drip.png"), 1000));
  server.Set("/panel.xml", Response::Ok("<moreapps>" + PanelApp("looped", server.Url("/loop.png")) +
                                        PanelApp("dripped", server.Url("/drip.png")) +
                                        PanelApp("second", server.Url("/good.png")) +
                                        PanelApp("third", server.Url("/good.png")) + "</moreapps>"));
  MoreAppsButton* more = Make("/empty.xml", "/panel.xml");
  auto loaded = [&](const std::string& id) {
    for (const auto& app : more->appsPanel)
      if (app.id == id && app.icon) return true;
    return false;
  };
  ASSERT_TRUE(Play([&] { return loaded("second") && loaded("third"); }));
  EXPECT_FALSE(loaded("looped"));
  EXPECT_FALSE(loaded("dripped"));
  EXPECT_TRUE(MoreAppsButton::moreAppsReady);
  // Given up after four tries each (three waits of 5 s between them), with the entries kept in feed order.
  ASSERT_TRUE(Play([&] { return more->appsPanel.size() == 4; }, std::chrono::milliseconds(20000)));
  EXPECT_EQ(log.Count("Giving up on image looped_icon after 4 attempts"), 1);
  EXPECT_EQ(log.Count("Giving up on image dripped_icon after 4 attempts"), 1);
  EXPECT_EQ(more->appsPanel[0].id, "looped");
  EXPECT_EQ(more->appsPanel[2].id, "second");
  const Transform* panel = more->moreAppsPanel->transform();
  ASSERT_EQ(panel->childCount(), 3);  // the template and the two shown entries
  EXPECT_EQ(panel->GetChild(1)->gameObject()->name, "second");
  EXPECT_EQ(panel->GetChild(2)->gameObject()->name, "third");
  ExpectBounded();
}
}  // namespace
