// What the program does with its players: --monkey and --autoplay on the command line, the run's
// exit status and the lines it prints at the end.

#include <gmock/gmock.h>

#include "DriversFixture.h"
#include "game/CommandLine.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Drivers.h"
#include "game/monkey/Monkey.h"

namespace {

// Each row is parsed by itself. The flags may stand alone, together or beside other options.
TEST(DriversCommandLineTest, MonkeyAndAutoplayAreFlags) {
  struct Row {
    std::vector<std::string> args;
    bool ok, monkey, autoplay;
  };
  const Row rows[] = {
      {{}, true, false, false},
      {{"--monkey"}, true, true, false},
      {{"--autoplay", "--headless"}, true, false, true},
      {{"--autoplay", "--monkey"}, true, true, true},
      {{"--monkey=yes"}, false, false, false},
  };
  for (const Row& row : rows) {
    const CommandLineResult r = ParseCommandLine(row.args);
    EXPECT_EQ(r.action == CommandLineResult::Action::Run, row.ok) << ::testing::PrintToString(row.args);
    // A refused command line has no options worth comparing, so the row ends here. That is the
    // case of --monkey=yes: the flag takes no value.
    if (!row.ok) continue;
    EXPECT_EQ(r.options.monkey, row.monkey);
    EXPECT_EQ(r.options.autoplay, row.autoplay);
  }
  EXPECT_THAT(UsageText(), ::testing::HasSubstr("--monkey"));
  EXPECT_THAT(UsageText(), ::testing::HasSubstr("--autoplay"));
}

class Spill : public Behaviour {
  COMPONENT(Spill)

 public:
  void Update() override {
    // Errors begin once the clock passes 1.5 s, yet the breach is expected at 2 point something:
    // the message gives the time the monkey noticed, not the time of the first error.
    if (Time::time() > 1.5f) Log::Error("spilt");
  }
};

TEST_F(DriversTest, ABreachMakesTheRunEndWithStatusOneAndSaysSo) {
  Open("Spilling", [] { GameObject::Create("Spill")->AddComponent<Spill>(); });
  Drivers drivers;
  drivers.Start(engine, true, false, 99, "Spilling");
  Play(5);
  ASSERT_TRUE(drivers.monkey()->breached());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // Finish is handed 0 and still returns 1, because a breach overrides the status. Capturing began
  // after the play, so both texts come from Finish: the summary on standard output, the breach on
  // standard error.
  EXPECT_EQ(drivers.Finish(0), 1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(out, ::testing::StartsWith("monkey: "));
  EXPECT_THAT(err, ::testing::HasSubstr("monkey: invariant 'no error logged' broken at 2."));
  EXPECT_THAT(err, ::testing::HasSubstr("(replay: --monkey --seed 99 --scene Spilling)"));
}

TEST_F(DriversTest, WithoutABreachTheStatusIsThePlayersAndWithTheAutoplayTheMonkeyOnlyWatches) {
  Open("Room", [] {
    MainCamera();
    GameObject::Create("Nothing");
  });
  Drivers drivers;
  drivers.Start(engine, true, true, 5, "Room");
  Play(10);
  EXPECT_FALSE(drivers.monkey()->breached());
  EXPECT_EQ(drivers.monkey()->events(), 0u) << "it only checks while the built-in player plays";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(drivers.Finish(0), 0);
  // Without a breach the status handed in comes back unchanged, a failing one too.
  EXPECT_EQ(drivers.Finish(1), 1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Play(10) makes 10 x 60 = 600 steps. The step inside Open came before Start and is not counted.
  EXPECT_THAT(out, ::testing::HasSubstr("autoplay: 0 actions, 0 input events, 600 frames, peak memory "));
  EXPECT_THAT(out, ::testing::HasSubstr("monkey: 0 events, 600 frames, peak objects "));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "monkey: checking the invariants while the built-in player plays"));
}

}  // namespace
