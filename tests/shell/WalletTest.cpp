// The wallet: flight sizes, the counter's steps, booking and saving, the coin path, paying,
// the free build's hidden counter, one wallet at a time across loads.

#include <cmath>

#include "ShellFixture.h"
#include "app/ManagerUser.h"
#include "content/shell/WalletObject.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/SceneManager.h"
#include "shell/CoinAnimation.h"
#include "shell/Wallet.h"

namespace {
class WalletTest : public ShellTest {
 protected:
  Wallet* wallet = nullptr;
  void SetUp() override {
    // Must come first: it creates the root and steps the frame after which Wallet::instance can be
    // read.
    ShellTest::SetUp();
    // The root carries the wallet.
    wallet = Wallet::instance.get();
    ASSERT_NE(wallet, nullptr);
  }
  std::string Counter() const { return wallet->coinsCounter->text; }
  // Reads the balance back through DataLoad. The live user is taken out beforehand, so that the
  // result comes from what was saved and not from memory, and is put back afterwards. Main keeps
  // its own pointer to the user, so that is restored as well; otherwise the two could end up on
  // different users.
  int SavedCoins() {
    auto live = ManagerUser::UserInfo;
    ManagerUser::UserInfo.reset();
    int coins = ManagerUser::DataLoad()->coins;
    ManagerUser::UserInfo = live;
    if (Main::_instance) Main::_instance->UserInfo = live;
    return coins;
  }
  // Steps until the flight has booked (the profile changed) and returns the counter's values in
  // the order they were shown, repeats dropped.
  std::vector<std::string> CountUntilBooked(int coinsBefore) {
    // Starts with the text on show, so the list has at least one entry and back() is valid. The
    // loop gives up after 1000 frames, or 20 s, if nothing is booked; the caller's check of the
    // balance then fails. The counter is read after each frame, including the one that books, so
    // the final value is in the list.
    std::vector<std::string> shown{Counter()};
    for (int i = 0; i < 1000 && ManagerUser::UserInfo->coins == coinsBefore; ++i) {
      Frames(1);
      if (Counter() != shown.back()) shown.push_back(Counter());
    }
    return shown;
  }
  int LiveCoins() const {
    int n = 0;
    // Adds 1 for each object that carries a coin flight, leaving out those already marked for
    // destruction but still listed.
    for (GameObject* go : engine.AllObjects()) n += go->GetComponent<CoinAnimation>() != nullptr && !go->IsBeingDestroyed();
    return n;
  }
};

TEST_F(WalletTest, AmountsGiveCoinsAndStarsBetweenTheirBounds) {
  wallet->maxScore = 100;
  wallet->minCoins = 1;
  wallet->maxCoins = 10;
  wallet->minStars = 4;
  wallet->maxStars = 24;
  // Sizes go linearly from minimum to maximum with the fraction dropped, and amounts outside 0 to
  // maxScore are held at the bounds. 50 of 100 gives 1 + 0.5 x 9 = 5.5, so 5 coins, and 4 + 0.5 x
  // 20 = 14 stars. 99 gives 9.91 and 23.8, so 9 and 23.
  struct Row {
    int maxScore, amount, coins, stars;
  } rows[] = {
      {100, 50, 5, 14}, {100, 150, 10, 24}, {100, 0, 1, 4}, {100, -20, 1, 4}, {100, 99, 9, 23},
      // A maximum of 0 counts as one coin's worth: sizes stay finite.
      {0, 0, 1, 4}, {0, 7, 10, 24}, {-5, 3, 10, 24},
  };
  for (const Row& r : rows) {
    wallet->maxScore = r.maxScore;
    wallet->ComputeFlight(r.amount);
    EXPECT_EQ(wallet->nCoins, r.coins) << r.maxScore << " " << r.amount;
    EXPECT_EQ(wallet->nStars, r.stars) << r.maxScore << " " << r.amount;
  }
}

TEST_F(WalletTest, CounterShowsWholeNumbersRoundedHalfToEven) {
  struct Row {
    float value;
    const char* text;
  } rows[] = {{0, "0"}, {2.5f, "2"}, {3.5f, "4"}, {7.49f, "7"}, {-0.4f, "0"}, {-3.6f, "-4"}, {1234567, "1234567"}};
  for (const Row& r : rows) EXPECT_EQ(Wallet::CounterText(r.value), r.text) << r.value;
}

// Balances above 2^24 (where a float has no whole numbers left) count and show exactly, earning and
// paying, step by step; a balance at the top of its range stays there.
TEST_F(WalletTest, LargeBalancesCountAndShowAsWholeNumbers) {
  wallet->minCoins = wallet->maxCoins = 4;
  wallet->timePadding = 0;
  struct Row {
    int before, amount;
    bool pay;
    std::vector<std::string> steps;
  } rows[] = {
      {16777219, 4, false, {"16777219", "16777220", "16777221", "16777222", "16777223"}},
      {16777217, 40, false, {"16777217", "16777227", "16777237", "16777247", "16777257"}},
      {123456789, 8, true, {"123456789", "123456787", "123456785", "123456783", "123456781"}},
      {2147483600, 400, false, {"2147483600", "2147483647"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    ManagerUser::UserInfo->coins = r.before;
    wallet->Start();  // shows the balance as it starts
    EXPECT_EQ(Counter(), std::to_string(r.before));
    if (r.pay)
      wallet->PayPoints({0, 0, 0}, r.amount, 0, nullptr);
    else
      wallet->ScorePoints(r.amount, 0);
    EXPECT_EQ(CountUntilBooked(r.before), r.steps);
    EXPECT_EQ(Counter(), r.steps.back());
    EXPECT_EQ(std::to_string(ManagerUser::UserInfo->coins), r.steps.back());
    Frames(60);
  }
}

TEST_F(WalletTest, StartShowsTheBalanceAndSetsTheArrivalSound) {
  EXPECT_EQ(Counter(), "0");
  // The arrival sound is a static of CoinAnimation, shared by all coins, and the wallet fills it
  // in when it starts.
  EXPECT_EQ(CoinAnimation::coinsSound, wallet->soundCoin2);
  ASSERT_TRUE(wallet->starsPS);
  EXPECT_EQ(wallet->starsPS->main.simulationSpace, ParticleSystemSimulationSpace::Custom);
  // Particles are simulated relative to the camera's transform, so the stars follow the camera
  // when it moves.
  EXPECT_EQ(wallet->starsPS->main.customSimulationSpace.get(), Camera::main()->transform());
  EXPECT_EQ(Wallet::instance.get(), wallet);
}

TEST_F(WalletTest, EarningCountsInOneStepPerCoinAndSavesAtTheEnd) {
  wallet->maxScore = 500;
  wallet->minCoins = 1;
  wallet->maxCoins = 10;
  ManagerUser::UserInfo->coins = 20;
  // 500 of a maxScore of 500 gives the full 10 coins, and so 10 steps of 50.
  wallet->ScorePoints(500, 0);
  EXPECT_EQ(wallet->nCoins, 10);
  EXPECT_EQ(CountHeard("sound stars"), 1);
  std::vector<std::string> shown = CountUntilBooked(20);
  EXPECT_EQ(ManagerUser::UserInfo->coins, 520);
  EXPECT_EQ(SavedCoins(), 520);
  EXPECT_EQ(CountHeard("sound coin-launch"), 10);
  // Every step ends on its target: 20 + 50 k.
  for (int k = 1; k <= 10; ++k)
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(20 + 50 * k)), shown.end()) << k;
  EXPECT_EQ(shown.back(), "520");
  // Repeats were dropped, so each value must be strictly above the one before: the counter does
  // not run backwards between steps.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
}

TEST_F(WalletTest, EarningSevenWithTwoCoinsStepsByThreeAndEndsOnSeven) {
  // Equal bounds fix the number of coins whatever the amount.
  wallet->minCoins = wallet->maxCoins = 2;
  wallet->timePadding = 0.2f;
  wallet->ScorePoints({1, 1, 0}, 7, 0);
  // The balance is untouched while the coins fly and the counter counts.
  Frames(60);  // 1.2 s: the coins have landed, the first step is under way
  EXPECT_EQ(ManagerUser::UserInfo->coins, 0);
  std::vector<std::string> shown = CountUntilBooked(0);
  EXPECT_EQ(ManagerUser::UserInfo->coins, 7);
  EXPECT_EQ(shown.back(), "7");
  // 7 / 2 in whole numbers is 3, so the steps stop at 3 and 6. The remaining 1 is made up at the
  // end, which is why the last value is 7.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "3"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "6"), shown.end());
  EXPECT_EQ(SavedCoins(), 7);
}

TEST_F(WalletTest, NoPaddingStillCountsOneFramePerStep) {
  wallet->minCoins = wallet->maxCoins = 4;
  wallet->timePadding = 0;
  wallet->ScorePoints(40, 0);
  std::vector<std::string> shown = CountUntilBooked(0);
  // The whole list is compared: 40 over 4 coins is 10 a step, with no value in between, since each
  // step lasts a single frame.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "10", "20", "30", "40"}));
  EXPECT_EQ(ManagerUser::UserInfo->coins, 40);
}

TEST_F(WalletTest, CoinPassesTheBendHalfwayAndDiesOnArrival) {
  const Vector3 s{-4, -2, 0}, m{0, 4, 0}, e{6, 3, 0};
  auto clip = CoinAnimation::BuildClip(s, m, e, 1);
  EXPECT_EQ(clip->name, "test");
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->events()[0].functionName, "Die");
  EXPECT_FLOAT_EQ(clip->events()[0].time, 1);
  // The average of start and bend is (-2, 1), and the average of that with the end (6, 3) is (2,
  // 2), where the coin must be at half time.
  const Vector3 half = (e + (s + m) * 0.5f) * 0.5f;
  EXPECT_NEAR(clip->FindCurve("", ClipProperty::LocalPositionX)->Evaluate(0.5f), half.x, 1e-5);
  EXPECT_NEAR(clip->FindCurve("", ClipProperty::LocalPositionY)->Evaluate(0.5f), half.y, 1e-5);
  // No curve for z, so the clip leaves the coin's depth alone.
  EXPECT_EQ(clip->FindCurve("", ClipProperty::LocalPositionZ), nullptr);

  // A real flight: at half its time the coin is at that point; at its end it bursts and goes.
  GameObject* coin = Instantiate(wallet->coinPrefab.get(), s, Quaternion::identity());
  auto* flight = coin->GetComponent<CoinAnimation>();
  // The path must be complete before the coin's first frame, when its clip starts.
  flight->start = s;
  flight->mid = m;
  flight->end = e;
  flight->duration = 1;
  flight->ps = wallet->starsPS;
  Ref<GameObject> alive(coin);
  constexpr float dt = 1.0f / 64;  // exact in binary: the frame of arrival is known
  Frames(32, dt);  // the clip starts on the coin's first frame and has played 0.5 s
  EXPECT_NEAR(coin->transform()->localPosition.x, half.x, 1e-3);
  EXPECT_NEAR(coin->transform()->localPosition.y, half.y, 1e-3);
  const int before = wallet->starsPS->particleCount();
  // 32 + 31 = 63 frames of 1/64 s: the last moment before arrival.
  Frames(31, dt);
  EXPECT_TRUE(alive);
  EXPECT_EQ(CountHeard("sound coin-arrive"), 0);
  Frames(1, dt);  // 1 s of flight
  EXPECT_FALSE(alive);
  EXPECT_EQ(CountHeard("sound coin-arrive"), 1);
  // Compared with the count taken in flight, so that only the arrival burst makes the difference.
  EXPECT_EQ(wallet->starsPS->particleCount(), before + CoinAnimation::kArrivalStars);
}

TEST_F(WalletTest, PayingCountsDownRunsTheActionAndBursts) {
  ManagerUser::UserInfo->coins = 100;
  wallet->maxScore = 100;
  wallet->minCoins = 1;
  wallet->maxCoins = 10;
  wallet->minStars = wallet->maxStars = 9;
  wallet->timePadding = 0.1f;
  int actions = 0;
  wallet->PayPoints({2, -1, 0}, 30, 0, [&] { actions++; });
  // 1 + 0.3 x 9 = 3.7, so 3 coins, and 30 / 3 takes 10 off per step: 90, 80, 70.
  EXPECT_EQ(wallet->nCoins, 3);
  std::vector<std::string> shown = CountUntilBooked(100);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(ManagerUser::UserInfo->coins, 70);
  EXPECT_EQ(SavedCoins(), 70);
  EXPECT_EQ(shown.back(), "70");
  for (const char* step : {"90", "80"}) EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end());
  EXPECT_EQ(CountHeard("sound coin-launch"), 3);
  EXPECT_EQ(CountHeard("sound stars"), 1);
  EXPECT_NEAR(wallet->starsPS->transform()->position().x, 2, 1e-5);
  // The payment books the full cost after the last coin's flight, and the coins land at the point.
  EXPECT_EQ(LiveCoins(), 0);
  // More frames after the booking show that the action is not run a second time.
  Frames(5);
  EXPECT_EQ(actions, 1);
}

TEST_F(WalletTest, FreeBuildKeepsTheCounterHiddenWhateverShowAsks) {
  // The expectations below hold only for the free build, so a paid build stops here at compile
  // time.
  static_assert(Main::Free);
  wallet->Show();
  EXPECT_FALSE(wallet->scoreObject->gameObject()->activeSelf());
  EXPECT_TRUE(wallet->logoObject->activeSelf());
  wallet->Hide();
  EXPECT_FALSE(wallet->logoObject->activeSelf());
  wallet->ScoreObjectActive(true);
  EXPECT_FALSE(wallet->scoreObject->gameObject()->activeSelf());
}

TEST_F(WalletTest, OneWalletAtATimeAcrossLoads) {
  Wallet* second = WalletObject::Create();
  Ref<Wallet> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Wallet::instance.get(), wallet);

  // The new scene brings its own main camera, while the wallet lives on under the root, which is
  // kept across loads.
  SceneManager::Register("Other", [] {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  });
  SceneManager::LoadSceneAsync("Other");
  Frames(3);
  ASSERT_EQ(Wallet::instance.get(), wallet);
  ASSERT_NE(Camera::main(), nullptr);
  // The wallet must take over the new camera for itself and for its star particles; otherwise both
  // would still refer to the old scene's camera.
  EXPECT_EQ(wallet->cam.get(), Camera::main());
  EXPECT_EQ(wallet->starsPS->main.customSimulationSpace.get(), Camera::main()->transform());
}

TEST_F(WalletTest, WithoutAStarEmitterTheCounterStaysAsItWas) {
  // The root's wallet has to go first, or the bare one would be removed as a duplicate.
  Destroy(wallet->gameObject());
  Frames(1);
  ManagerUser::UserInfo->coins = 12;
  Wallet proto;
  proto.coinsCounter = nullptr;
  GameObject* go = GameObject::Create("BareWallet");
  auto* bare = go->AddComponent<Wallet>(proto);
  Frames(1);
  EXPECT_EQ(log.Count("Was null!"), 1);
  EXPECT_FALSE(bare->starsPS);
  bare->StarsExplosion(5, {0, 0, 0}, true);  // skipped, silent
  // The fixture records a null clip as "sound null", so a count of 0 shows that the skipped burst
  // did not ask for its unset sound.
  EXPECT_EQ(CountHeard("sound null"), 0);
}
}  // namespace
