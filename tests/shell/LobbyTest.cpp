// The real "Lobby" scene, stepped frame by frame: the gag's order and timings, the change to "Lab"
// on a first run and to "Washing" later, the Space replay, and the wallet from the splash on.

#include <cmath>
#include <optional>

#include "ShellFixture.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "content/scenes/GameScenes.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/SceneManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/Animation.h"
#include "shell/AppDefaultButton.h"
#include "shell/LobbyController.h"
#include "shell/Wallet.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/motion/TouchAnswer.h"

namespace {
// Exact in binary, so that every wait of the intro ends on a known frame.
constexpr float kDt = 1.0f / 64;

class LobbyTest : public ShellTest {
 protected:
  LobbyController* lobby = nullptr;
  double start = 0;

  void SetUp() override {
    ShellTest::SetUp();
    RegisterGameScenes();
  }
  // Loads the lobby as the transition does and steps to its first frame.
  void OpenLobby() {
    SceneManager::LoadSceneAsync("Lobby");
    for (int i = 0; i < 10 && !lobby; ++i) {
      engine.Step(kDt);
      if (GameObject* go = GameObject::Find("LobbyController")) lobby = go->GetComponent<LobbyController>();
    }
    ASSERT_NE(lobby, nullptr);
    start = engine.clock().time;
    heard.erase(std::remove_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.time < start; }), heard.end());
  }
  double Now() const { return engine.clock().time - start; }
  // Steps until `seconds` of lobby time have passed.
  void RunTo(double seconds) {
    while (Now() + 1e-9 < seconds) engine.Step(kDt);
  }
  // When (in lobby time) the sound was first heard, if it was.
  std::optional<double> WhenHeard(const std::string& what, int occurrence = 0) const {
    for (const Heard& h : heard)
      if (h.what == what && occurrence-- == 0) return h.time - start;
    return std::nullopt;
  }
  static std::string Track(SkeletonAnimation* s, int track) {
    TrackEntry* e = s->AnimationState().GetCurrent(track);
    return e && e->Animation ? e->Animation->Name : std::string("-");
  }
  // The track's current entry has begun to play (its queue delay has run out).
  static bool Started(SkeletonAnimation* s, int track) {
    TrackEntry* e = s->AnimationState().GetCurrent(track);
    return e && e->Delay <= 0;
  }
  Vector3 Ball() const { return lobby->_ball->transform()->localPosition; }
  Transform* Anchor() const { return lobby->_unicorn->transform()->parent(); }
  bool TransitionOpen() const { return GameObject::Find("Transition") != nullptr; }
};

TEST_F(LobbyTest, TheGagPlaysInOrderAndLeadsToTheLabOnAFirstRun) {
  ASSERT_TRUE(ManagerUser::UserInfo->FirstTime);
  OpenLobby();
  // The start pose.
  EXPECT_FALSE(lobby->_appLogo->gameObject()->activeSelf());
  EXPECT_EQ(lobby->_playButtonAnchor->transform()->localScale, Vector3::zero());
  EXPECT_FALSE(lobby->_playButtonAnchor->GetComponentInChildren<AppDefaultButton>(true)->isEnabled());
  for (SkeletonAnimation* c : {lobby->_unicorn.get(), lobby->_elephant.get(), lobby->_rabbit.get()})
    EXPECT_EQ(Track(c, 0), "lobby_idle");
  EXPECT_EQ(Ball(), LobbyController::kBallStart);
  const Vector3 anchorStart = Anchor()->localPosition;
  EXPECT_EQ(lobby->_unicornInitPosition, anchorStart);

  RunTo(10);
  // Every sound at its moment (in lobby seconds), pinned to the frame.
  struct Cue {
    const char* what;
    int occurrence;
    double at;
  } cues[] = {
      {"music lobby-music", 0, 0},       {"sound boing random", 0, 1.25},        {"sound touch-bubble random", 0, 1.5},
      {"sound boing random", 1, 2.25},   {"sound touch-bubble random", 1, 2.5},  {"sound boing random", 2, 3.25},
      {"sound touch-bubble random", 2, 3.5}, {"sound unicorn-jump random", 0, 3.5}, {"sound yeah", 0, 3.5},
      {"sound bubble-burst", 0, 3.75},   {"sound mud-fall", 0, 4.0},              {"sound oh-no", 0, 5.0},
      {"sound laugh-rabbit", 0, 6.0},    {"sound laugh-elephant", 0, 6.5},       {"stop music", 0, 7.0},
      {"sound flumbits-theme", 0, 7.0},
  };
  for (const Cue& c : cues) {
    std::optional<double> at = WhenHeard(c.what, c.occurrence);
    ASSERT_TRUE(at.has_value()) << c.what << " #" << c.occurrence;
    EXPECT_NEAR(*at, c.at, kDt * 1.01) << c.what << " #" << c.occurrence;
  }
  EXPECT_EQ(CountHeard("sound boing random"), 3);  // the rabbit twice, the elephant once
  EXPECT_EQ(CountHeard("sound touch-bubble random"), 3);
  EXPECT_FALSE(WhenHeard("sound boing random", 3).has_value());
  EXPECT_EQ(heard.size(), std::size(cues));
}

TEST_F(LobbyTest, BallCharactersAndUnicornMoveAsTheGagSays) {
  OpenLobby();
  SkeletonAnimation* rabbit = lobby->_rabbit.get();
  SkeletonAnimation* elephant = lobby->_elephant.get();
  SkeletonAnimation* unicorn = lobby->_unicorn.get();
  RunTo(1.25 - kDt);
  EXPECT_EQ(Track(rabbit, 0), "lobby_idle");
  RunTo(1.25 + kDt);
  EXPECT_EQ(Track(rabbit, 0), "lobby_jump");  // the first touch: the rabbit
  RunTo(1.5 + kDt);
  EXPECT_NEAR(Ball().x, LobbyController::kRabbitPoint.x, 1e-3);
  EXPECT_NEAR(Ball().y, LobbyController::kRabbitPoint.y, 1e-3);
  RunTo(2.0 + kDt);
  EXPECT_NEAR(Ball().y, LobbyController::maxBallY, 1e-3);
  EXPECT_EQ(Track(elephant, 0), "lobby_idle");
  RunTo(2.25 + kDt);
  EXPECT_EQ(Track(elephant, 0), "lobby_jump");
  RunTo(2.5 + kDt);
  EXPECT_NEAR(Ball().x, LobbyController::kElephantPoint.x, 1e-3);
  EXPECT_NEAR(Ball().y, LobbyController::kElephantPoint.y, 1e-3);
  RunTo(3.5 + kDt);
  EXPECT_NEAR(Ball().x, LobbyController::kRabbitPoint.x, 1e-3);
  EXPECT_EQ(Track(unicorn, 0), "lobby_jump");

  // The jump: up over 0.25 s, a pause at the top, down over the next 0.25 s.
  RunTo(3.75 - kDt);
  EXPECT_TRUE(lobby->_ball->activeSelf());
  RunTo(3.75 + kDt);
  EXPECT_FALSE(lobby->_ball->activeSelf());
  EXPECT_TRUE(lobby->_ballonExplosionParticles->isPlaying());
  EXPECT_NEAR(Anchor()->localPosition.y, lobby->_unicornFinalPosition.y + 2, 1e-3);
  RunTo(4.0 + kDt);
  EXPECT_NEAR(Anchor()->localPosition.x, lobby->_unicornFinalPosition.x, 1e-3);
  EXPECT_NEAR(Anchor()->localScale.x, 1, 1e-4);
  EXPECT_NEAR(Anchor()->localPosition.y, lobby->_unicornFinalPosition.y + 2, 0.02);  // still hanging
  EXPECT_TRUE(lobby->_mudParticles->isPlaying());
  EXPECT_EQ(Track(unicorn, 0), "no");
  EXPECT_EQ(Track(rabbit, 0), "surprise");
  EXPECT_EQ(Track(elephant, 0), "surprise");
  EXPECT_FALSE(Started(unicorn, 1));  // the mud is queued for 0.3 s later
  RunTo(4.25 + 2 * kDt);
  EXPECT_NEAR(Anchor()->localPosition.y, lobby->_unicornFinalPosition.y, 1e-3);
  EXPECT_FALSE(Started(unicorn, 1));
  RunTo(4.3 + 2 * kDt);
  EXPECT_EQ(Track(unicorn, 1), "mud");
  for (const std::string& e : log.texts(LogLevel::Error)) ADD_FAILURE() << e;
  EXPECT_TRUE(Started(unicorn, 1));
  RunTo(6.0 + 2 * kDt);
  EXPECT_EQ(Track(rabbit, 0), "cute_idle");
  RunTo(6.5 + 2 * kDt);
  EXPECT_EQ(Track(elephant, 0), "face_water");

  RunTo(7.0 - kDt);
  EXPECT_FALSE(lobby->_appLogo->gameObject()->activeSelf());
  RunTo(7.0 + kDt);
  EXPECT_TRUE(lobby->_appLogo->gameObject()->activeSelf());
  EXPECT_EQ(Track(lobby->_appLogo.get(), 0), "in");
  // The play button stays hidden and disabled: the intro does not call it.
  EXPECT_EQ(lobby->_playButtonAnchor->transform()->localScale, Vector3::zero());
}

TEST_F(LobbyTest, TheUnicornsShadowStaysOnTheGroundWhileItJumps) {
  OpenLobby();
  auto* shadow = GameObject::Find("UnicornShadow")->GetComponent<SpriteRenderer>();
  RunTo(0.5);
  const float backGround = shadow->transform()->position().y;
  EXPECT_NEAR(backGround, Anchor()->position().y, 1e-3);  // under its feet at the back
  EXPECT_NEAR(shadow->color.a, 1, 1e-4);
  RunTo(3.75 + kDt);  // at the top of the jump
  EXPECT_LT(shadow->transform()->position().y, Anchor()->position().y - 0.5f);
  EXPECT_LT(shadow->color.a, 0.9f);
  EXPECT_NEAR(shadow->transform()->position().x, Anchor()->position().x, 1e-3);
  RunTo(4.5);  // in the mud at the front
  EXPECT_NEAR(shadow->transform()->position().y, Anchor()->position().y, 1e-3);
  EXPECT_LT(shadow->transform()->position().y, backGround - 1);
  EXPECT_NEAR(shadow->color.a, 1, 1e-4);
}

TEST_F(LobbyTest, TheSceneChangesTenSecondsInToTheLabOnAFirstRun) {
  OpenLobby();
  RunTo(10 - kDt);
  EXPECT_FALSE(TransitionOpen());
  EXPECT_EQ(Transition::sceneToLoad == "Lab", false);
  RunTo(10 + kDt);
  EXPECT_EQ(Transition::sceneToLoad, "Lab");
  RunTo(12);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lab");
  EXPECT_EQ(GameObject::Find("LobbyController"), nullptr);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(LobbyTest, ALaterRunLeadsToTheBath) {
  // The root of a later run finds the save the first run wrote.
  Destroy(root);
  Frames(1);
  AppServices::Uninstall();
  ManagerUser::UserInfo.reset();
  root = ApplicationRoot::Create();
  Frames(1);
  ListenToSounds();
  ASSERT_FALSE(ManagerUser::UserInfo->FirstTime);
  OpenLobby();
  RunTo(10 + kDt);
  EXPECT_EQ(Transition::sceneToLoad, "Washing");
  RunTo(12);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Washing");
}

TEST_F(LobbyTest, ReleasingSpaceReplaysTheIntroOnceFromTheStartPose) {
  OpenLobby();
  RunTo(3.0);
  Input::FeedKeyDown(KeyCode::Space);
  engine.Step(kDt);
  EXPECT_TRUE(lobby->_ball->activeSelf());
  Input::FeedKeyUp(KeyCode::Space);
  engine.Step(kDt);
  const double replay = Now();
  // The start pose at once, and the old intro's ball tweens no longer move the ball.
  EXPECT_EQ(Ball(), LobbyController::kBallStart);
  RunTo(replay + 0.5);
  EXPECT_EQ(Ball(), LobbyController::kBallStart);
  EXPECT_EQ(CountHeard("music lobby-music"), 2);
  // The old intro's fall (at 4 s) never comes; the replay's comes 5 s after it began.
  RunTo(4.5);
  EXPECT_EQ(CountHeard("sound mud-fall"), 0);
  RunTo(replay + 5 - kDt);
  EXPECT_EQ(CountHeard("sound mud-fall"), 0);
  RunTo(replay + 5 + kDt);
  EXPECT_EQ(CountHeard("sound mud-fall"), 1);
  // The old intro would have changed the scene at 10 s; the replay changes it 11 s on.
  RunTo(10.5);
  EXPECT_FALSE(TransitionOpen());
  RunTo(replay + 11 - 2 * kDt);
  EXPECT_FALSE(TransitionOpen());
  RunTo(replay + 11 + kDt);
  EXPECT_TRUE(TransitionOpen() || Transition::sceneToLoad == "Lab");
  EXPECT_EQ(CountHeard("sound mud-fall"), 1);
  EXPECT_EQ(CountHeard("sound flumbits-theme"), 1);
  RunTo(replay + 13);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lab");
  EXPECT_EQ(CountHeard("sound flumbits-theme"), 1);
}

TEST_F(LobbyTest, ReplayAfterTheFallCleansTheUnicorn) {
  OpenLobby();
  RunTo(5);
  ASSERT_EQ(Track(lobby->_unicorn.get(), 1), "mud");
  lobby->Replay(2);
  EXPECT_EQ(Track(lobby->_unicorn.get(), 0), "lobby_idle");
  EXPECT_EQ(Track(lobby->_unicorn.get(), 1), "-");
  EXPECT_EQ(Anchor()->localPosition, lobby->_unicornInitPosition);
  EXPECT_EQ(Anchor()->localScale, lobby->_unicornInitScale);
  EXPECT_FALSE(lobby->_appLogo->gameObject()->activeSelf());
  EXPECT_TRUE(lobby->_ball->activeSelf());
}

TEST_F(LobbyTest, PlayButtonInPopsTheButtonAndEnablesItASecondLater) {
  OpenLobby();
  lobby->PlayButtonIn();
  auto* button = lobby->_playButtonAnchor->GetComponentInChildren<AppDefaultButton>(true);
  RunTo(1 - kDt);
  EXPECT_FALSE(button->isEnabled());
  RunTo(1 + 2 * kDt);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_NEAR(lobby->_playButtonAnchor->transform()->localScale.x, 1, 1e-3);
}

TEST_F(LobbyTest, TheSplashHidesTheWalletWhichOutlivesEveryLoad) {
  Wallet* wallet = Wallet::instance.get();
  ASSERT_NE(wallet, nullptr);
  wallet->Show();
  ASSERT_TRUE(wallet->logoObject->activeSelf());
  SceneManager::LoadSceneAsync("Splash");
  Frames(2, kDt);
  EXPECT_FALSE(wallet->logoObject->activeSelf());
  EXPECT_FALSE(wallet->scoreObject->gameObject()->activeSelf());
  // The splash's own root and wallet are later copies: they go, and the first ones stay.
  Ref<Wallet> kept(wallet);
  while (!GameObject::Find("LobbyController") && engine.clock().time < 20) engine.Step(kDt);
  ASSERT_NE(GameObject::Find("LobbyController"), nullptr);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Wallet::instance.get(), wallet);
  EXPECT_EQ(wallet->cam.get(), Camera::main());
  int wallets = 0;
  for (GameObject* go : engine.AllObjects()) wallets += go->GetComponent<Wallet>() != nullptr;
  EXPECT_EQ(wallets, 1);
  RunTo(0.5);
  EXPECT_FALSE(wallet->logoObject->activeSelf());
}

TEST_F(LobbyTest, MenuShowsTheLobbyAndTheStandInsLand) {
  for (const char* name : {"Menu", "Lab", "Washing", "FinishScreen"}) EXPECT_TRUE(SceneManager::IsRegistered(name)) << name;
  SceneManager::LoadSceneAsync("Menu");
  Frames(3, kDt);
  EXPECT_NE(GameObject::Find("LobbyController"), nullptr);
  EXPECT_NE(GameObject::Find("Unicorn"), nullptr);
}
}  // namespace

// The gag owns the characters while it plays: a touch then changes nothing. Once it is over, a touch
// on one of them makes it giggle and wiggle in that frame, with its own voice.
TEST_F(LobbyTest, TheCharactersGiggleAtATouchOnlyOnceTheGagIsOver) {
  OpenLobby();
  auto tap = [this](SkeletonAnimation* who) {
    const Vector2 at = who->GetComponent<Collider2D>()->bounds().center();
    const Vector2 screen = Camera::main()->WorldToScreenPoint(Vector3(at)).xy();
    Input::FeedPointerDown(screen);
    engine.Step(kDt);
    Input::FeedPointerUp(screen);
    engine.Step(kDt);
  };
  SkeletonAnimation* rabbit = lobby->_rabbit.get();
  TouchAnswer* giggle = rabbit->GetComponent<TouchAnswer>();
  ASSERT_NE(giggle, nullptr);
  // Every half second of the gag, a touch on the rabbit is no answer.
  for (double t = 0.5; t < LobbyController::kBallRoutineTime + 1 - 0.1; t += 0.5) {
    RunTo(t);
    tap(rabbit);
    EXPECT_EQ(giggle->Answers(), 0) << "at " << t << " s";
  }
  EXPECT_FALSE(lobby->GagOver());
  // After it, and once the rabbit rests in its cute pose, the touch is answered at once.
  ASSERT_GE(8.5, LobbyController::kBallRoutineTime + 1);
  RunTo(8.5);
  EXPECT_TRUE(lobby->GagOver());
  ASSERT_EQ(Track(rabbit, 0), "cute_idle");
  heard.clear();
  tap(rabbit);
  EXPECT_EQ(giggle->Answers(), 1);
  EXPECT_EQ(Track(rabbit, 0), "laugh");
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().what, "sound " + Name(giggle->_sounds.front()) + " random");
  // The unicorn in the mud answers too.
  SkeletonAnimation* unicorn = lobby->_unicorn.get();
  tap(unicorn);
  EXPECT_EQ(unicorn->GetComponent<TouchAnswer>()->Answers(), 1);
  EXPECT_EQ(Track(unicorn, 0), "laugh");
  EXPECT_EQ(Track(unicorn, 1), "mud");
  for (const std::string& e : log.texts(LogLevel::Error)) ADD_FAILURE() << e;
}
