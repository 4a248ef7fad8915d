/*
 * Checks when ManagerAds runs the completion callback given with a request: at once when nothing
 * is shown, or on the close of a cross-promotion banner. The fixture's callbacks count into
 * completions, so a lost or doubled call shows up as a wrong number, and log texts tell which
 * branch a request took. Callbacks and switches are static, so SetUp resets them before a test
 * builds its manager and steps frames to run the advert timer.
 */
#include "shell/ManagerAds.h"

#include <gtest/gtest.h>

#include "app/ProfileFixture.h"
#include "app/User.h"
#include "shell/MoreAppsButton.h"

namespace {
class ManagerAdsTest : public ProfileTest {
 protected:
  ManagerAds* ads = nullptr;
  int completions = 0;

  void SetUp() override {
    ProfileTest::SetUp();
    ManagerUser::UserInfo = std::make_shared<User>();
    // Callbacks from Count capture the fixture. The rewards test ends with rewardCallback still
    // set, so without a reset it could outlive the fixture it points to.
    ManagerAds::adCallback = nullptr;
    ManagerAds::rewardCallback = nullptr;
    ManagerAds::crossPromotionEnabled = true;
    ManagerAds::crossPromotionProb = 0;
  }
  void MakeManager(float interstitialTime = 30) {
    auto* go = GameObject::Create("ManagerAds");
    ads = go->AddComponent<ManagerAds>();
    // Set before the first frame is stepped, because the timer starts on that frame.
    ads->interstitialTime = interstitialTime;
    Frames(1);
  }
  ManagerAds::Action Count() {
    return [this] { ++completions; };
  }
  // A cross-promotion component with one banner ready, as its panel loader leaves it.
  MoreAppsButton* BannerReady() {
    auto* go = GameObject::Create("MoreApps");
    auto* banner = GameObject::Create("Banner", go->transform());
    GameObject::Create("Close", banner->transform());
    auto* frame = GameObject::Create("Frame", banner->transform());
    GameObject::Create("Image", frame->transform());
    MoreAppsButton data;
    data.bannerObject = banner;
    auto* more = go->AddComponent<MoreAppsButton>(data);
    PanelApp app;
    app.id = "other";
    app.googleplayurl = "https://play.example.com/other";
    more->appsPanel.push_back(app);
    // Index 0 is the only valid position in appsPanel, which holds just the entry pushed above.
    more->bannerActiveIndexes = {0};
    more->bannerApp = 0;
    return more;
  }
};

TEST_F(ManagerAdsTest, WithAdvertsOffARequestCompletesAtOnceExactlyOnce) {
  ManagerUser::UserInfo->Advertisement = false;
  MakeManager();
  // 2000 frames of 0.02 s are 40 s, past the default 30 s.
  Frames(2000);  // the advert timer has long run out; adverts are still off
  ads->ShowAd(Count());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ManagerAds::adCallback);
  EXPECT_TRUE(log.Contains("Show Interstitial ad"));
  EXPECT_TRUE(log.Contains("ADTEST: F"));
  // Further frames would expose a callback that was run once in ShowAd and then again later.
  Frames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(ManagerAdsTest, TheAdvertTimerRunsOutAfterItsTime) {
  for (float interstitialTime : {30.0f, 2.0f}) {
    SCOPED_TRACE(interstitialTime);
    // The previous round's manager has to go first, since a second manager beside a living one
    // removes itself.
    if (ads) Destroy(ads->gameObject());
    Frames(1);
    MakeManager(interstitialTime);  // the timer starts on the manager's first frame
    // One frame short of the limit: 30 / 0.02 gives 1500, less 1 is 1499; 2 s gives 99. Adding 0.5
    // rounds the quotient, which float division may leave just under the whole number.
    int framesBefore = static_cast<int>(interstitialTime / 0.02f + 0.5f) - 1;
    Frames(framesBefore);
    EXPECT_FALSE(ManagerAds::interstitialTimeOut);
    // Within the time a request completes at once even with adverts on.
    ads->ShowAd(Count());
    EXPECT_EQ(completions, 1);
    completions = 0;
    Frames(1);
    EXPECT_TRUE(ManagerAds::interstitialTimeOut);
    EXPECT_TRUE(log.Contains("Interstitial READY!"));
  }
}

TEST_F(ManagerAdsTest, AfterTheTimerTheBannerStandsInAndItsCloseCompletes) {
  MakeManager(1);
  MoreAppsButton* more = BannerReady();
  ads->moreApps = more;
  Frames(60);
  ASSERT_TRUE(ManagerAds::interstitialTimeOut);
  ads->ShowAd(Count());
  EXPECT_TRUE(log.Contains("ADTEST: D"));
  EXPECT_TRUE(log.Contains("SHOW CROSS PROMOTION"));
  EXPECT_TRUE(more->bannerObject->activeSelf());
  EXPECT_EQ(completions, 0);
  // Showing the banner restarted the timer.
  EXPECT_FALSE(ManagerAds::interstitialTimeOut);

  // A second request while the first waits completes the first before it takes its place.
  Frames(60);
  ads->ShowAd(Count());
  EXPECT_EQ(completions, 1);
  more->CloseBanner();
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(more->bannerObject->activeSelf());
  // The callback was used up by the first close, so closing again must not count.
  more->CloseBanner();
  EXPECT_EQ(completions, 2);
}

TEST_F(ManagerAdsTest, WithoutABannerTheRequestStillCompletes) {
  MakeManager(1);
  Frames(60);
  ads->ShowAd(Count());  // no cross-promotion component at all
  EXPECT_EQ(completions, 1);
  auto* go = GameObject::Create("MoreApps");
  ads->moreApps = go->AddComponent<MoreAppsButton>();  // one with no banner loaded
  Frames(60);
  ads->ShowAd(Count());
  EXPECT_TRUE(log.Contains("Banner app was null"));
  EXPECT_EQ(completions, 2);
  // Static, so it stays off after this test until the next SetUp turns it on again.
  ManagerAds::crossPromotionEnabled = false;
  Frames(60);
  ads->ShowAd(Count());
  EXPECT_TRUE(log.Contains("ADTEST: E"));
  EXPECT_EQ(completions, 3);
}

TEST_F(ManagerAdsTest, StaticEntryPointsAreSafeWithoutAManager) {
  ManagerAds::ShowAdThen(Count());
  EXPECT_EQ(completions, 1);
  ManagerAds::MoreAppsButtonActiveIfAny(true);
  EXPECT_FALSE(ManagerAds::RewardedVideoReady());
  MakeManager();
  ManagerAds::ShowAdThen(Count());
  EXPECT_EQ(completions, 2);
  ManagerAds::MoreAppsButtonActiveIfAny(true);  // a manager without moreApps does nothing either
}

TEST_F(ManagerAdsTest, ASecondManagerGoesAndRewardsAreNeverRun) {
  MakeManager();
  // Held by Ref because the component is destroyed within the next frame; a raw pointer could not
  // be tested afterwards.
  Ref<ManagerAds> second(GameObject::Create("ManagerAds2")->AddComponent<ManagerAds>());
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(ManagerAds::instance.get(), ads);
  EXPECT_FALSE(ads->ShowRewardedVideo(Count()));
  // The callback is stored although the call returned false, and the 100 frames below show that it
  // is not run.
  EXPECT_TRUE(ManagerAds::rewardCallback);
  EXPECT_TRUE(log.Contains("Rewarded not loaded"));
  Frames(100);
  EXPECT_EQ(completions, 0);
}

TEST_F(ManagerAdsTest, ThePromotionButtonShowsOnlyInAPaidBuildWithDataReady) {
  MakeManager();
  auto* go = GameObject::Create("MoreApps");
  GameObject* button = GameObject::Create("Button", go->transform());
  ads->moreApps = go->AddComponent<MoreAppsButton>();
  MoreAppsButton::moreAppsReady = true;
  ads->OpenMenu();
  EXPECT_FALSE(button->activeSelf());  // this build is free
  EXPECT_TRUE(log.Contains("ManagerAds: Open menu"));
  // Static and not reset by SetUp, so the test puts it back itself.
  MoreAppsButton::moreAppsReady = false;
}
}  // namespace
