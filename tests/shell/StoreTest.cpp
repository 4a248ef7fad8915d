// The shop overlay and the parental gate, on their real scenes over a level.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/ManagerScenes.h"
#include "content/scenes/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ParentalControl.h"
#include "shell/Store.h"
#include "shell/Wallet.h"

namespace {
class StoreTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterGameScenes();
    // The callback is static, and tests store lambdas that refer to their own local variables, so
    // none may carry over into the next test.
    ParentalControl::solutionCallback = nullptr;
  }
  void TearDown() override {
    // Releases the key even when a failed assertion left a test between key down and key up.
    Input::FeedKeyUp(KeyCode::Escape);
    ShellTest::TearDown();
  }
  // Opens an overlay scene and steps until its behaviour exists.
  template <class T> T* Open(const char* scene) {
    ManagerScenes::LoadSceneAdditive(scene);
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      if (T* found = FindAny<T>()) return found;
    }
    return nullptr;
  }
  template <class T> T* FindAny() {
    auto found = engine.FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }

 public:
  void BackKey() {
    Input::FeedKeyDown(KeyCode::Escape);
    Frames(1);
    Input::FeedKeyUp(KeyCode::Escape);
    Frames(1);
  }
  static RectTransform* KeyRect(ParentalControl* gate, const std::string& key) {
    Transform* t = gate->gameObject()->transform()->Find("Card/" + key);
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  }
  // A finger on the key's centre, down in one frame and up in the next (the click lands then).
  void Press(ParentalControl* gate, const std::string& key) {
    RectTransform* rt = KeyRect(gate, key);
    ASSERT_TRUE(rt) << key;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const Vector2 centre = ((c[0] + c[2]) * 0.5f).xy();
    Input::FeedPointerDown(centre);
    Frames(1);
    Input::FeedPointerUp(centre);
    Frames(1);
  }
  void Type(ParentalControl* gate, int answer) {
    for (char c : std::to_string(answer)) Press(gate, std::string("Key") + c);
  }
  static std::string Typed(ParentalControl* gate) { return gate->resultText->text; }
};

TEST_F(StoreTest, TheWalletOpensTheShopAndItsTintFadesIn) {
  ASSERT_TRUE(Wallet::instance);
  Wallet::instance->onTouch();
  Store* store = nullptr;
  // Stops on the very frame the shop appears, so that the tint can be read before the shop's first
  // frame changes it.
  for (int i = 0; i < 20 && !store; ++i) {
    engine.Step(0.02f);
    store = FindAny<Store>();
  }
  ASSERT_TRUE(store);
  const Color open = store->tintImage->color;  // the scene's colour, taken as color2 on the first frame
  Frames(1);  // the shop's first frame: the tint starts from clear
  EXPECT_EQ(store->tintImage->color.a, 0.0f);
  EXPECT_TRUE(Store::storeOpened);
  EXPECT_EQ(Store::instance.get(), store);
  EXPECT_EQ(store->color2.a, open.a);
  EXPECT_EQ(store->bonusRewardText->text, "500");
  EXPECT_FALSE(store->watchAdButton->activeSelf());  // no video is ever ready in this build
  EXPECT_FALSE(store->loadingScreen->activeSelf());
  // 0.3 s of tint at 0.02 s frames: 15 frames after the first; the last one lands on color2.
  Frames(14);
  EXPECT_LT(store->tintImage->color.a, open.a);
  // After 14 of the 15 frames the fade has used 93% of its time, so the alpha must lie above 80%
  // of the final value but still below it.
  EXPECT_GT(store->tintImage->color.a, 0.8f * open.a);
  Frames(1);
  EXPECT_EQ(store->tintImage->color.a, open.a);

  // A second shop goes at once.
  Ref<Store> first(store);
  ManagerScenes::LoadSceneAdditive("Shop");
  Frames(5);
  EXPECT_EQ(engine.FindObjectsOfType<Store>().size(), 1u);
  EXPECT_EQ(Store::instance.get(), first.get());

  store->ClickWatchAd();
  EXPECT_TRUE(log.Contains("Store: ClickWatchAd"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No rewarded video ready"));
}

// A touch on the wallet while the shop closes opens it again: the closing one gives way at once,
// whether the touch comes in the frame of the close or just before its end.
TEST_F(StoreTest, TheWalletTouchedWhileTheShopClosesOpensItAgain) {
  for (int framesIntoClose : {0, 10, 20}) {
    SCOPED_TRACE(framesIntoClose);
    Store* old = Open<Store>("Shop");
    ASSERT_TRUE(old);
    Frames(20);
    Ref<Store> oldAlive(old);
    old->Close();
    Frames(framesIntoClose);
    ASSERT_TRUE(oldAlive);
    Wallet::instance->onTouch();
    Store* fresh = nullptr;
    for (int i = 0; i < 5 && !fresh; ++i) {
      Frames(1);
      for (Store* s : engine.FindObjectsOfType<Store>())
        if (s != oldAlive.get() && !s->IsBeingDestroyed()) fresh = s;
    }
    ASSERT_TRUE(fresh);
    Ref<Store> freshAlive(fresh);
    Frames(1);
    EXPECT_FALSE(oldAlive);
    EXPECT_EQ(Store::instance.get(), fresh);
    EXPECT_TRUE(Store::storeOpened);
    Frames(40);  // well past the old one's close delay: the new shop stays
    EXPECT_TRUE(freshAlive);
    EXPECT_TRUE(Store::storeOpened);
    EXPECT_EQ(engine.FindObjectsOfType<Store>().size(), 1u);
    fresh->Close();
    Frames(30);
    EXPECT_FALSE(freshAlive);
    EXPECT_FALSE(Store::instance);
  }
}

TEST_F(StoreTest, TheBackKeyClosesTheShop) {
  // The closing delay runs in real time, so the same frame counts must hold at half speed too.
  for (float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    Store* store = Open<Store>("Shop");
    ASSERT_TRUE(store);
    // 20 frames are 0.4 s, which lets the 0.3 s tint finish before the shop is closed.
    Frames(20);
    Ref<Store> alive(store);
    Time::SetTimeScale(timeScale);
    Input::FeedKeyDown(KeyCode::Escape);
    Frames(1);
    Input::FeedKeyUp(KeyCode::Escape);
    // The flag drops on the frame of the key press, while the object lives on until its panel has
    // slid away.
    EXPECT_FALSE(Store::storeOpened);
    store->Close();  // a second close while closing changes nothing
    // The panel slides up to y 10 (game time) and the shop goes 0.42 s of real time after the key.
    Frames(19);
    EXPECT_TRUE(alive);
    // The shop is still there 20 frames after the key, at 0.40 s; two more reach 0.44 s, past the
    // 0.42 s delay.
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(Store::instance);
    Time::SetTimeScale(1);
  }
}

TEST_F(StoreTest, OneBackKeyClosesTheGateButNotTheShopBehindIt) {
  // Both opening orders are tried, so the outcome may not depend on which overlay handles the key
  // first.
  for (bool gateFirst : {false, true}) {
    SCOPED_TRACE(gateFirst ? "gate opened first" : "shop opened first");
    ParentalControl* gate = nullptr;
    Store* store = nullptr;
    if (gateFirst) {
      gate = Open<ParentalControl>("ParentalControl");
      store = Open<Store>("Shop");
    } else {
      store = Open<Store>("Shop");
      gate = Open<ParentalControl>("ParentalControl");
    }
    ASSERT_TRUE(gate && store);
    Frames(2);
    EXPECT_TRUE(ParentalControl::parentalControlOpened);
    store->Close();  // the close button does nothing while the gate is open
    EXPECT_TRUE(Store::storeOpened);
    Ref<ParentalControl> gateAlive(gate);
    // A single press closes the gate and must not also reach the shop, whose flag is checked again
    // after it.
    BackKey();
    EXPECT_FALSE(gateAlive);
    EXPECT_FALSE(ParentalControl::parentalControlOpened);
    EXPECT_TRUE(Store::storeOpened);
    Ref<Store> storeAlive(store);
    BackKey();
    EXPECT_FALSE(Store::storeOpened);
    // 30 frames are 0.6 s, more than the shop's 0.42 s closing delay.
    Frames(30);
    EXPECT_FALSE(storeAlive);
  }
}

TEST_F(StoreTest, TheGateLetsARightAnswerThroughOnceAfterItsDelay) {
  for (float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    int ran = 0;
    ParentalControl::solutionCallback = [&ran] { ++ran; };
    ParentalControl* gate = Open<ParentalControl>("ParentalControl");
    ASSERT_TRUE(gate);
    Frames(1);
    const std::string question = gate->operationText->text;
    EXPECT_EQ(question, std::to_string(gate->operand1) + " x\n" + std::to_string(gate->operand2) + " =");
    EXPECT_GE(gate->operand1, 2);
    EXPECT_LT(gate->operand2, 10);

    // A wrong answer clears the digits and keeps the question.
    Type(gate, gate->operationResult == 1 ? 2 : 1);
    EXPECT_EQ(Typed(gate), gate->operationResult == 1 ? "2" : "1");
    Press(gate, "Check");
    EXPECT_EQ(Typed(gate), "");
    EXPECT_EQ(gate->operationText->text, question);
    EXPECT_EQ(ran, 0);

    // A third digit is ignored.
    Press(gate, "Key1");
    Press(gate, "Key2");
    Press(gate, "Key3");
    EXPECT_EQ(Typed(gate), "12");
    Press(gate, "Clear");
    EXPECT_EQ(Typed(gate), "");

    Time::SetTimeScale(timeScale);
    Ref<ParentalControl> alive(gate);
    Type(gate, gate->operationResult);
    Press(gate, "Check");
    Press(gate, "Key9");  // the keypad is quiet while the gate closes (two frames: 0.04 s)
    EXPECT_EQ(Typed(gate), std::to_string(gate->operationResult));
    Frames(18);  // 0.40 s of real time
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(alive);
    Frames(1);  // 0.42 s
    EXPECT_EQ(ran, 1);
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(ParentalControl::parentalControlOpened);
    EXPECT_FALSE(ParentalControl::solutionCallback);
    Frames(30);
    EXPECT_EQ(ran, 1);
    Time::SetTimeScale(1);
  }
}

TEST_F(StoreTest, ClosingTheGateNeverRunsItsAction) {
  int ran = 0;
  struct Case {
    const char* how;
    std::function<void(StoreTest&, ParentalControl*)> close;
  };
  const Case cases[] = {
      {"close button", [](StoreTest& t, ParentalControl* g) { t.Press(g, "Close"); }},
      {"back key", [](StoreTest& t, ParentalControl*) { t.BackKey(); }},
      {"scene load", [](StoreTest&, ParentalControl* g) { Destroy(g->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Set again in each round, because closing the gate clears it.
    ParentalControl::solutionCallback = [&ran] { ++ran; };
    ParentalControl* gate = Open<ParentalControl>("ParentalControl");
    ASSERT_TRUE(gate);
    Frames(1);
    // The right answer is typed but Check is not pressed, so the gate holds a correct entry when
    // it closes.
    Type(gate, gate->operationResult);
    Ref<ParentalControl> alive(gate);
    c.close(*this, gate);
    // 0.6 s, longer than the 0.42 s after which a confirmed answer would run the action.
    Frames(30);
    EXPECT_FALSE(alive);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(ParentalControl::parentalControlOpened);
    EXPECT_FALSE(ParentalControl::solutionCallback);
  }
}

// Every key and the close take a real press, each typing its own digit, and are big enough for a
// grown-up's finger on the smallest screen (1280 x 720): the keys 100 px, the close at least 90 px.
TEST_F(StoreTest, EveryKeyOfTheGateAnswersAFingerAndIsBigEnough) {
  ParentalControl* gate = Open<ParentalControl>("ParentalControl");
  ASSERT_TRUE(gate);
  Frames(1);
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    Press(gate, "Key" + std::to_string(digit));
    EXPECT_EQ(Typed(gate), std::to_string(digit));
    Press(gate, "Clear");
    EXPECT_EQ(Typed(gate), "");
  }
  Press(gate, "Key1");
  Press(gate, "Check");
  EXPECT_EQ(Typed(gate), gate->operationResult == 1 ? "1" : "");
  for (const char* key : {"Key0", "Key5", "Clear", "Check", "Close"}) {
    Vector3 c[4];
    KeyRect(gate, key)->GetWorldCorners(c);
    EXPECT_GE(c[2].x - c[0].x, 90.0f) << key;
    EXPECT_GE(c[2].y - c[0].y, 90.0f) << key;
  }
  // The close lies clear of every key.
  Vector3 close[4];
  KeyRect(gate, "Close")->GetWorldCorners(close);
  for (const char* key : {"Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "Key0", "Clear", "Check"}) {
    Vector3 c[4];
    KeyRect(gate, key)->GetWorldCorners(c);
    const bool apart = c[2].x <= close[0].x || close[2].x <= c[0].x || c[2].y <= close[0].y || close[2].y <= c[0].y;
    EXPECT_TRUE(apart) << key;
  }
  Ref<ParentalControl> alive(gate);
  Press(gate, "Close");
  EXPECT_FALSE(alive);
  EXPECT_FALSE(ParentalControl::parentalControlOpened);
}

TEST_F(StoreTest, AGateWhoseAnswerCannotBeTypedIsRefused) {
  // The maximum is exclusive and the keypad takes two digits. {2, 10} reaches 9 x 9 = 81, which
  // fits; {2, 11} reaches 10 x 10 = 100, which does not. {5, 5} holds no operand, {6, 3} is
  // reversed and {-3, 4} contains negatives.
  const std::tuple<int, int, bool> ranges[] = {{2, 10, true}, {0, 10, true}, {2, 11, false}, {5, 5, false},
                                               {6, 3, false}, {-3, 4, false}};
  for (auto [min, max, answerable] : ranges)
    EXPECT_EQ(ParentalControl::IsAnswerableRange(min, max), answerable) << min << ".." << max;

  ParentalControl::solutionCallback = [] {};
  GameObject* go = GameObject::Create("Gate");
  ParentalControl data;
  data.minOperand = 4;
  // Operands up to 11 can give 11 x 11 = 121, three digits, so this gate is refused.
  data.maxOperand = 12;
  Ref<ParentalControl> gate(go->AddComponent<ParentalControl>(data));
  Frames(2);
  EXPECT_FALSE(gate);
  EXPECT_FALSE(ParentalControl::parentalControlOpened);
  // A refused gate also drops the waiting action, so that a later gate cannot run it.
  EXPECT_FALSE(ParentalControl::solutionCallback);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
}
}  // namespace
