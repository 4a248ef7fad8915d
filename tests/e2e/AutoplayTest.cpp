// The built-in player on small scenes: it touches what it sees (on top, enabled, on screen) at a
// child's pace and logs each action, drags what can be dragged onto its target, only watches the
// opening scenes and transitions, closes grown-up dialogs with the back key, and replays a seed.

#include <algorithm>
#include <map>

#include "DriversFixture.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/FingerScript.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/drag/DropObject.h"

namespace {

// Counts clicks by object name, so two objects of one name share a count. The map is reached
// through a static pointer because AddComponent creates the component without arguments. It must
// be set before a click arrives, as the handler does not test it for null.
class Clicks : public Behaviour {
  COMPONENT(Clicks)

 public:
  static inline std::map<std::string, int>* counts = nullptr;
  void OnPointerClick() override { ++(*counts)[gameObject()->name]; }
};

BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {2, 2}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<Clicks>();
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

class AutoplayTest : public DriversTest {
 protected:
  std::map<std::string, int> clicks;
  void SetUp() override {
    DriversTest::SetUp();
    Clicks::counts = &clicks;
  }
  // Undoes SetUp in reverse: the pointer is cleared first, since the map it points to belongs to
  // this fixture and goes away with it.
  void TearDown() override {
    Clicks::counts = nullptr;
    DriversTest::TearDown();
  }
  Autoplay& Start(uint64_t seed = 1) {
    Autoplay& a = engine.GetSystem<Autoplay>();
    a.Begin(seed);
    return a;
  }
};

TEST_F(AutoplayTest, TouchesEverythingItSeesAtAChildsPaceAndSaysSo) {
  Open("Room", [] {
    MainCamera();
    Box("Drum", {-4, 0, 0});
    Box("Bell", {4, 0, 0});
    Box("Hidden", {0, 2, 0})->gameObject()->SetActive(false);
    // Lies wholly within the outline of "Cover", which has the same centre and is three times as
    // wide, so no edge of it shows that could fairly be touched.
    Box("Covered", {0, -2, 1}, {1, 1});
    Box("Cover", {0, -2, 0}, {3, 3});   // nearer the camera, over "Covered"
    Box("Away", {40, 0, 0});              // off the screen
    // Here the object stays active and only its collider is off, unlike "Hidden", where the whole
    // object is inactive.
    Box("Off", {0, 3, 0})->SetEnabled(false);
  });
  Autoplay& autoplay = Start();
  Play(12);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: arrive at Room"));
  for (const char* seen : {"Drum", "Bell", "Cover"}) {
    EXPECT_GE(clicks[seen], 2) << seen;
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("autoplay: tap ") + seen)) << seen;
  }
  for (const char* unseen : {"Hidden", "Covered", "Away", "Off"}) EXPECT_EQ(clicks[unseen], 0) << unseen;
  // The least touched first: three things touched in turn stay within one touch of each other.
  const auto [least, most] = std::minmax({clicks["Drum"], clicks["Bell"], clicks["Cover"]});
  EXPECT_LE(most - least, 1);
  // A child's pace: between 0.6 and 1.6 s from one touch to the next, plus the touch.
  const int taps = clicks["Drum"] + clicks["Bell"] + clicks["Cover"];
  // Twelve seconds at 0.6 s a touch give 20 at most, and at 1.6 s about 7. The lower bound of 6
  // leaves room for the arrival and for the touches themselves.
  EXPECT_GE(taps, 6);
  EXPECT_LE(taps, 20);
  // Equal counts mean that each action of the player was a tap that landed on one of the three.
  EXPECT_EQ(static_cast<size_t>(taps), autoplay.actions());
}

TEST_F(AutoplayTest, DragsWhatCanBeDraggedOntoItsTarget) {
  // Static, so that the lambda below can count without a capture, and set to zero apart from that
  // because a static keeps its value if the test is run again in one process.
  static int drops = 0;
  drops = 0;
  Open("Bath", [] {
    MainCamera();
    GameObject* sponge = GameObject::Create("Sponge");
    sponge->transform()->SetLocalPosition({-4, -2, 0});
    sponge->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
    auto* drag = sponge->AddComponent<DragObject>();
    drag->_returnToStartTime = 0.2f;
    GameObject* tub = GameObject::Create("Tub");
    tub->transform()->SetLocalPosition({3, 1, 0});
    auto* area = tub->AddComponent<BoxCollider2D>();
    area->SetSize({2, 2});
    area->SetIsTrigger(true);
    auto* drop = tub->AddComponent<DropObject>();
    drop->OnDrop->Add([] { ++drops; });
  });
  Start(3);
  Play(8);
  // The log shows what the player set out to do, and the drop count below shows that the target
  // really received it.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: drag Sponge to Tub"));
  EXPECT_GT(drops, 0);
}

TEST_F(AutoplayTest, WatchesTheOpeningAndClosesGrownUpDialogsWithTheBackKey) {
  static int backs = 0;
  backs = 0;
  class BackCounter : public Behaviour {
    COMPONENT(BackCounter)

   public:
    void Update() override {
      if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
    }
  };
  Open("Lobby", [] {
    MainCamera();
    Box("Unicorn", {0, 0, 0});
  });
  Start();
  Play(6);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: watch Lobby"));
  EXPECT_EQ(clicks["Unicorn"], 0) << "the lobby is only watched";

  // The shop has no camera of its own, because it is loaded on top of the room, which stays.
  SceneManager::Register("Shop", [] {
    Box("Buy", {0, 0, 0});
    GameObject::Create("Keys")->AddComponent<BackCounter>();
  });
  SceneManager::Register("Room", [] {
    MainCamera();
    Box("Toy", {0, 0, 0});
  });
  SceneManager::LoadSceneAsync("Room");
  Play(3);
  // Shows that the player does touch things in an ordinary scene, so the untouched "Buy" later is
  // due to the dialog.
  EXPECT_GT(clicks["Toy"], 0);
  SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
  Play(4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: press the back key"));
  EXPECT_GT(backs, 0);
  EXPECT_EQ(clicks["Buy"], 0);
}

TEST_F(AutoplayTest, ASeedReplaysTheSameActions) {
  // Each run has its own engine, log and counts and steps at a fixed 1/60 s for 15 s, so the seed
  // is the only thing that differs between runs.
  auto run = [](uint64_t seed) {
    Engine engine;
    LogCapture log;
    std::map<std::string, int> counts;
    Clicks::counts = &counts;
    SceneManager::Register("Room", [] {
      MainCamera();
      for (int i = 0; i < 6; ++i) Box("Toy" + std::to_string(i), {-6.0f + 2.5f * i, 0, 0});
    });
    SceneManager::LoadSceneAsync("Room");
    engine.GetSystem<Autoplay>().Begin(seed);
    for (int i = 0; i < 15 * 60; ++i) engine.Step(1.0f / 60);
    // The map is local to the run, so the pointer must not outlive it. The test points it back at
    // the fixture's map at the end.
    Clicks::counts = nullptr;
    std::vector<std::string> actions;
    for (const std::string& t : log.texts(LogLevel::Info))
      if (t.rfind("autoplay: ", 0) == 0) actions.push_back(t);
    return actions;
  };
  const auto a = run(8), b = run(8), c = run(9);
  // Without enough actions, two empty lists would compare as equal and prove nothing.
  ASSERT_GT(a.size(), 8u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  Clicks::counts = &clicks;
}

TEST(FingerScriptTest, FeedsEventsInTimeOrderAndLiftsWhatIsLeft) {
  Engine engine;
  FingerScript script;
  // Each leg of 100 takes half a second, so the moves fall at 1.25 (50, 0), 1.5 (100, 0), 1.75
  // (100, 50) and 2.0, where the finger lifts.
  const double lift = script.Drag(1.0, {{0, 0}, {100, 0}, {100, 100}}, 1.0, 0.25);
  EXPECT_DOUBLE_EQ(lift, 2.0);
  // Added after the drag but due before it, so the script has to order events by time and not by
  // when they were added.
  script.Tap(0.5, {10, 10}, 0.1);
  EXPECT_EQ(script.FeedDue(0.49), 0u);
  EXPECT_EQ(script.FeedDue(0.5), 1u);  // the tap's press
  EXPECT_EQ(script.fingersDown(), 1u);
  EXPECT_EQ(script.FeedDue(1.0), 2u);  // the tap's lift, the drag's press
  engine.Step(0.02f);
  EXPECT_EQ(script.FeedDue(1.5), 2u);  // moves at 1.25 and 1.5: the path's corner
  engine.Step(0.02f);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 0, 0));
  EXPECT_EQ(script.FeedDue(1.75), 1u);
  engine.Step(0.02f);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  // Called with the drag still down at 1.75 s: the rest of the path is dropped, and the finger
  // lifts where it is, at (100, 50), not at the path's end.
  script.LiftAll();
  EXPECT_TRUE(script.idle());
  EXPECT_EQ(script.fingersDown(), 0u);
  engine.Step(0.02f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
}

}  // namespace
