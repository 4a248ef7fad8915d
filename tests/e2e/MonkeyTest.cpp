// The monkey on small scenes: it plays every kind of gesture through the finger path, replays a
// seed frame for frame, keeps quiet on a sound scene, and names the invariant and the seed of the
// first breach.

#include <fstream>
#include <set>
#include <vector>

#include "DriversFixture.h"
#include "app/ManagerUser.h"
#include "app/User.h"
#include "app/UserRecord.h"
#include "game/monkey/Monkey.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TouchPointer.h"
#include "platform/files/Files.h"

namespace {

// Writes down what the pointer and the back key do, frame by frame.
class InputJournal : public Behaviour {
  COMPONENT(InputJournal)

 public:
  // Borrowed, and null while no test wants a recording. It and the counters are static, so a test
  // can read them without reaching the component, but they also outlive the scene and the engine:
  // call Reset before counting.
  static inline std::vector<std::string>* journal = nullptr;
  static inline size_t mostFingers = 0;
  static inline int backKeys = 0, presses = 0, longPresses = 0, drags = 0;
  double pressedAt = 0;
  Vector3 pressedWhere;
  bool moved = false;

  // The press is handled before the drag and the release, so a press and release in one frame is
  // measured from that press and not from the one before.
  void Update() override {
    const double now = Time::unscaledTime();
    mostFingers = std::max(mostFingers, TouchPointer::Current().fingersDown());
    if (Input::GetKeyDown(KeyCode::Escape)) ++backKeys;
    if (Input::GetMouseButtonDown(0)) {
      ++presses;
      pressedAt = now;
      pressedWhere = Input::mousePosition();
      moved = false;
    }
    // Stays set until the next press, so a finger that travels more than 100 and comes back still
    // counts as a drag.
    if (Input::GetMouseButton(0) && Vector3::Distance(Input::mousePosition(), pressedWhere) > 100) moved = true;
    if (Input::GetMouseButtonUp(0)) {
      // Length and travel are judged apart: a drag held for 0.8 s or longer adds to both counts.
      // The time is unscaled, so the game's time scale doesn't stretch it.
      if (now - pressedAt >= 0.8) ++longPresses;
      if (moved) ++drags;
    }
    // Only frames with a press, a release or a back key write a line, such as "120 down 300,400"
    // or "120 up 300,400"; a back key alone gives "120 300,400". The frame number makes a gesture
    // that comes one frame late count as a difference.
    if (journal && (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetKeyDown(KeyCode::Escape))) {
      const Vector3 p = Input::mousePosition();
      journal->push_back(std::to_string(Time::frameCount()) + (Input::GetMouseButtonDown(0) ? " down " : " ") +
                         (Input::GetMouseButtonUp(0) ? "up " : "") + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
  }
  // Leaves the journal pointer alone; whoever set it must clear it.
  static void Reset() {
    mostFingers = 0;
    backKeys = presses = longPresses = drags = 0;
  }
};

class MonkeyTest : public DriversTest {
 protected:
  // The monkey belongs to the fixture's engine, so the reference is good only as long as that
  // engine.
  Monkey& StartMonkey(uint64_t seed, const std::string& scene) {
    Monkey& m = engine.GetSystem<Monkey>();
    m.Begin(seed, scene);
    return m;
  }
};

TEST_F(MonkeyTest, PlaysEveryKindOfGestureAndKeepsAQuietSceneClean) {
  InputJournal::Reset();
  Open("Quiet", [] { GameObject::Create("Journal")->AddComponent<InputJournal>(); });
  Monkey& monkey = StartMonkey(11, "Quiet");
  Play(90);
  EXPECT_FALSE(monkey.breached()) << monkey.breach();
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_GT(InputJournal::presses, 40);
  EXPECT_GT(InputJournal::longPresses, 0);
  EXPECT_GT(InputJournal::drags, 0);
  EXPECT_GT(InputJournal::backKeys, 0);
  EXPECT_GE(InputJournal::mostFingers, 2u) << "a second finger while one rests";
  // The frame stepped inside Open comes before Begin and isn't counted, which leaves exactly 5400.
  EXPECT_EQ(monkey.frames(), 90 * 60);
  EXPECT_GT(monkey.events(), 200u);
  const std::string summary = monkey.Summary();
  EXPECT_NE(summary.find("monkey: " + std::to_string(monkey.events()) + " events, 5400 frames, peak objects "),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("MB"), std::string::npos);
}

TEST_F(MonkeyTest, ASeedReplaysTheSameInputFrameForFrame) {
  auto run = [](uint64_t seed) {
    // Hides the fixture's engine. Each run needs a fresh one, since the journals hold frame
    // numbers and can match only if both runs count from the same start.
    Engine engine;
    std::vector<std::string> journal;
    InputJournal::journal = &journal;
    SceneManager::Register("Quiet", [] { GameObject::Create("Journal")->AddComponent<InputJournal>(); });
    SceneManager::LoadSceneAsync("Quiet");
    engine.GetSystem<Monkey>().Begin(seed, "Quiet");
    for (int i = 0; i < 20 * 60; ++i) engine.Step(1.0f / 60);
    // The vector is local to this run; a pointer left behind would dangle for the next journal
    // that updates.
    InputJournal::journal = nullptr;
    return journal;
  };
  const std::vector<std::string> a = run(5), b = run(5), c = run(6);
  // Guards the comparison below, as two empty journals would be equal too.
  ASSERT_GT(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// Scenes that break one invariant each.
class Leak : public Behaviour {
  COMPONENT(Leak)

 public:
  enum class Kind { Objects, Routines, Channels, Error };
  Kind kind = Kind::Objects;
  float every = 0;  // seconds between leaks; 0: every frame
  int count = 1;    // leaks each time
  float since = 0;
  void Update() override {
    since += Time::deltaTime();
    // With `every` at 0 this never returns, so it leaks each frame. At 0.5 it leaks about every 30
    // frames; the reset to zero drops any overshoot.
    if (since < every) return;
    since = 0;
    switch (kind) {
      case Kind::Objects:
        for (int i = 0; i < count; ++i) GameObject::Create("Leaked");
        break;
      // The routine never finishes, so each call adds one more that stays running. `count` plays
      // no part here, only for objects.
      case Kind::Routines: StartRoutine(Forever()); break;
      // Added to the leaking object itself, so the channels grow while the number of objects stays
      // put.
      case Kind::Channels: gameObject()->AddComponent<AudioSource>(); break;
      case Kind::Error:
        // The first three seconds are quiet, then an error is logged every frame.
        if (Time::time() > 3) Log::Error("the bath ran over");
        break;
    }
  }
  Routine Forever() {
    while (true) co_await NextFrame();
  }
};

TEST_F(MonkeyTest, TheFirstBreachEndsTheRunNamingTheInvariantAndTheSeed) {
  struct Row {
    Leak::Kind kind;
    float every;
    int count;
    const char* invariant;
    double within;  // seconds of play it takes at most
    const char* detail;
  };
  // The first row reaches the fixed limit: 100 objects a frame make 20000 in 200 frames, about 3.3
  // s. The second makes only some 70 objects in its 70 s, far below that limit, so only the check
  // for steady growth can catch it.
  const Row rows[] = {
      {Leak::Kind::Objects, 0, 100, "live objects", 5, "(at most 20000)"},
      {Leak::Kind::Objects, 1, 1, "live objects", 70, "grows without end"},
      {Leak::Kind::Routines, 0.5f, 1, "routines", 70, "grows without end"},
      {Leak::Kind::Channels, 1, 1, "sound channels", 70, "grows without end"},
      {Leak::Kind::Error, 0, 1, "no error logged", 5, "the bath ran over"},
  };
  for (const Row& row : rows) {
    Engine engine;
    // Takes the row by copy, so the registered builder doesn't depend on the loop's reference. The
    // name is registered anew for each row, and the newest builder must be the one that runs.
    SceneManager::Register("Leaky", [row] {
      Leak* leak = GameObject::Create("Leak")->AddComponent<Leak>();
      leak->kind = row.kind;
      leak->every = row.every;
      leak->count = row.count;
    });
    SceneManager::LoadSceneAsync("Leaky");
    Monkey& monkey = engine.GetSystem<Monkey>();
    monkey.Begin(42, "Leaky");
    const int frames = static_cast<int>(row.within * 60);
    int played = 0;
    for (; played < frames && !engine.quitRequested(); ++played) engine.Step(1.0f / 60);
    ASSERT_TRUE(monkey.breached()) << row.invariant;
    EXPECT_TRUE(engine.quitRequested());
    // Searching backwards from position 0 tests whether the message starts with this text. The
    // time that follows differs from row to row, so the detail and the replay hint are looked for
    // anywhere.
    EXPECT_EQ(monkey.breach().rfind("monkey: invariant '" + std::string(row.invariant) + "' broken at ", 0), 0u)
        << monkey.breach();
    EXPECT_NE(monkey.breach().find(row.detail), std::string::npos) << monkey.breach();
    EXPECT_NE(monkey.breach().find("(replay: --monkey --seed 42 --scene Leaky)"), std::string::npos)
        << monkey.breach();
    // Its fingers are lifted: nothing is left pressed by a run that ended.
    EXPECT_EQ(TouchPointer::Current().fingersDown(), 0u);
  }
}

// Objects that pile up for ten seconds and are all let go again, over and over: what a scene that
// comes back every ten seconds does. Its least over each 10 s window stays put, so this is no leak;
// judged by 1 s windows (a window that never moved on) its ramps would look like one.
class Sawtooth : public Behaviour {
  COMPONENT(Sawtooth)

 public:
  float since = 0, period = 0;
  std::vector<Ref<GameObject>> made;
  void Update() override {
    since += Time::deltaTime();
    period += Time::deltaTime();
    // Letting go comes before making more, so the pile climbs by two a second to about 20 and then
    // drops. The references are tested before Destroy, as an object may already be gone.
    if (period >= 10) {
      period = 0;
      for (Ref<GameObject>& go : made)
        if (go) Destroy(go.get());
      made.clear();
    }
    if (since < 1) return;
    since = 0;
    for (int i = 0; i < 2; ++i) made.emplace_back(GameObject::Create("Piled"));
  }
};

TEST_F(MonkeyTest, UseThatComesBackEveryTenSecondsIsNoLeak) {
  Engine engine;
  SceneManager::Register("Sawtooth", [] { GameObject::Create("Saw")->AddComponent<Sawtooth>(); });
  SceneManager::LoadSceneAsync("Sawtooth");
  Monkey& monkey = engine.GetSystem<Monkey>();
  monkey.Begin(7, "Sawtooth", false);
  // Runs for 90 s, longer than the 70 s in which the slow leaks above must be caught, so a wrong
  // verdict would have time to show.
  for (int frame = 0; frame < 90 * 60 && !engine.quitRequested(); ++frame) engine.Step(1.0f / 60);
  EXPECT_FALSE(monkey.breached()) << monkey.breach();
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(MonkeyTest, ASaveThatNoLongerReadsIsABreach) {
  Open("Quiet", [] {});
  Monkey& monkey = StartMonkey(3, "Quiet");
  Files::CreateDirectory(ManagerUser::SaveFolder());
  User user;
  user.Language = "es";
  // A good save comes first, to show that the check accepts a readable file and that the later
  // breach is due to the bytes alone.
  Files::WriteAllBytes(ManagerUser::SaveFile(), UserRecord::Serialize(user));
  Play(5);
  EXPECT_FALSE(monkey.breached()) << monkey.breach();
  Files::WriteAllBytes(ManagerUser::SaveFile(), std::vector<uint8_t>{1, 2, 3});
  Play(1.05);
  ASSERT_TRUE(monkey.breached());
  // Play(5) steps 300 frames and Play(1.05) steps 63. The expected 6.02 s is 361 frames of 1/60 s,
  // so the breach comes about a second after the bad bytes are written, not in the next frame.
  // Changing either length or the step can move this number.
  EXPECT_EQ(monkey.breach().rfind("monkey: invariant 'save readable' broken at 6.02 s: " + ManagerUser::SaveFile(), 0),
            0u)
      << monkey.breach();
}

}  // namespace
