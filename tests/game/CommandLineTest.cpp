// Reading the command line: every option, its value forms, and the errors that send the usage.

#include <gtest/gtest.h>

#include "game/CommandLine.h"

namespace {
using Action = CommandLineResult::Action;

// Taking a vector by value lets each test write its arguments as a braced list. The list starts at
// the first real argument: a program name in front would itself be refused as an unexpected
// argument, as 'stray' is below.
CommandLineResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, NoArgumentsPlaysInAWindowWithTheDefaults) {
  const CommandLineResult r = Parse({});
  // ASSERT ends the test here, so the options are compared only after a parse that succeeded.
  ASSERT_EQ(r.action, Action::Run);
  const CommandLine& o = r.options;
  EXPECT_FALSE(o.headless);
  // Zero stands for "not given" in both times. No command line can produce it, since an explicit 0
  // for either is an error in the table of bad command lines.
  EXPECT_EQ(o.dt, 0);
  EXPECT_EQ(o.seconds, 0);
  EXPECT_FALSE(o.seed);
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_TRUE(o.scene.empty());
  EXPECT_TRUE(o.screenshots.empty());
  EXPECT_TRUE(o.audioOut.empty());
  // Not given is a different state from given but empty: an empty --device-culture is kept as ""
  // further down.
  EXPECT_FALSE(o.deviceLanguage);
  EXPECT_FALSE(o.deviceCulture);
  EXPECT_EQ(o.EffectiveLogLevel(), LogLevel::Warning);
}

TEST(CommandLineTest, EveryOptionIsRead) {
  // The list mixes both value forms, "--name value" and "--name=value", so that each is read next
  // to the other.
  const CommandLineResult r = Parse({"--headless", "--dt", "0.02", "--seconds=2.5", "--seed", "18446744073709551615",
                                     "--data-dir", "/d", "--cache-dir=/c", "--device-language", "Spanish",
                                     "--device-culture", "es-MX", "--log", "error", "--window", "640x480",
                                     "--fullscreen", "--mute", "--render-threads", "2", "--renderer", "gpu", "--scene", "Lab",
                                     "--screenshot", "a.png@0.5",
                                     "--screenshot=dir/b@c.png@2", "--feeds", "https://a.example/b.xml,http://c/d",
                                     "--audio-out", "run.wav"});
  ASSERT_EQ(r.action, Action::Run) << r.error;
  const CommandLine& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  // This is 2^64 - 1, the largest 64-bit seed. Reading it through a signed integer or a double
  // would lose it; one more is refused below.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.cacheDir, "/c");
  EXPECT_EQ(o.deviceLanguage, "Spanish");
  EXPECT_EQ(o.deviceCulture, "es-MX");
  EXPECT_EQ(o.logLevel, LogLevel::Error);
  EXPECT_EQ(o.windowWidth, 640);
  EXPECT_EQ(o.windowHeight, 480);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.renderThreads, 2);
  EXPECT_EQ(o.renderer, "gpu");
  EXPECT_EQ(o.scene, "Lab");
  // The time follows the last '@', so file names may hold one.
  EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{"a.png", 0.5}, {"dir/b@c.png", 2}}));
  // The single --feeds value is split at its comma: the first address goes to the button, the
  // second to the panel.
  EXPECT_EQ(o.feedButton, "https://a.example/b.xml");
  EXPECT_EQ(o.feedPanel, "http://c/d");
  EXPECT_EQ(o.audioOut, "run.wav");
}

TEST(CommandLineTest, LogLevelDefaultsToInformationHeadless) {
  // Headless alone raises the default from Warning to Info. An explicit --log wins in both
  // directions, making a headless run quieter or a windowed one more talkative.
  EXPECT_EQ(Parse({"--headless"}).options.EffectiveLogLevel(), LogLevel::Info);
  EXPECT_EQ(Parse({"--headless", "--log", "warning"}).options.EffectiveLogLevel(), LogLevel::Warning);
  EXPECT_EQ(Parse({"--log", "info"}).options.EffectiveLogLevel(), LogLevel::Info);
}

TEST(CommandLineTest, AnEmptyCultureMeansTheDeviceReportsNone) {
  // Empty is a real value for this option, whereas --scene and --data-dir refuse it.
  const CommandLineResult r = Parse({"--device-culture", ""});
  ASSERT_EQ(r.action, Action::Run);
  EXPECT_EQ(r.options.deviceCulture, "");
}

TEST(CommandLineTest, FrameTimesAtTheEndsOfTheRangeAreTaken) {
  // Both ends are inclusive. The lower one is delicate: 0.0001 rounded to a float is slightly
  // below the double 0.0001, so comparing the float with a double bound would refuse it.
  for (const char* dt : {"0.0001", "1e-4", "1", "1.0", "0.5"}) {
    const CommandLineResult r = Parse({"--headless", "--dt", dt});
    ASSERT_EQ(r.action, Action::Run) << dt << ": " << r.error;
    EXPECT_FLOAT_EQ(r.options.dt, std::stof(dt)) << dt;
  }
}

TEST(CommandLineTest, VersionNamesTheProgram) {
  EXPECT_EQ(Parse({"--version"}).action, Action::Version);
  EXPECT_EQ(Parse({"--headless", "--version"}).action, Action::Version);
  const std::string text = VersionText();
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(text.rfind("flumbits ", 0), 0u) << text;
  // The first newline is also the last character, so the text is one line. The cut below relies on
  // that: "flumbits 0.1.0\n" has 15 characters, and dropping the 9 of the prefix and the newline
  // leaves the 5 of "0.1.0".
  EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
  // Digits and dots: a version number, such as 0.1.0.
  const std::string version = text.substr(9, text.size() - 10);
  // Needed on its own, because the search for a wrong character finds nothing in an empty string
  // either.
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
  EXPECT_NE(UsageText().find("--version"), std::string::npos);
}

TEST(CommandLineTest, HelpWinsWhereverItIs) {
  EXPECT_EQ(Parse({"--help"}).action, Action::Help);
  EXPECT_EQ(Parse({"--headless", "-h"}).action, Action::Help);
  const std::string usage = UsageText();
  // The names are listed by hand, so a new option is checked against the usage only once it is
  // added here.
  for (const char* option : {"--help", "--headless", "--dt", "--seconds", "--seed", "--data-dir", "--cache-dir",
                             "--device-language", "--device-culture", "--log", "--window", "--fullscreen", "--mute",
                             "--render-threads", "--renderer", "--scene", "--screenshot", "--audio-out"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, BadCommandLinesAreErrorsThatSayWhatIsWrong) {
  // The error is only the beginning of the expected message, so a row can give the whole text or
  // just enough to show which option complained.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Many rows hold input that the standard number parsers let through: strtoull wraps "-1" to a
  // huge value, strtod skips the space in " 3", accepts "nan" and "inf", and stops quietly at the
  // "s" of "0.01s". NaN also compares false with both bounds, so a test for "too small or too
  // large" would miss it.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-x"}, "unknown option -x"},
      {{"--frobnicate=3"}, "unknown option --frobnicate"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--dt"}, "--dt needs a value"},
      {{"--dt", "fast"}, "--dt wants a frame time in seconds from 0.0001 to 1, not 'fast'"},
      // So short that a run would take for ever, or so short that it becomes a float zero.
      {{"--dt", "1e-40"}, "--dt wants a frame time in seconds from 0.0001 to 1, not '1e-40'"},
      {{"--dt", "1e-300"}, "--dt wants"},
      {{"--dt", "0.00009"}, "--dt wants"},
      {{"--dt", "1.0001"}, "--dt wants"},
      {{"--dt", "0"}, "--dt wants"},
      {{"--dt", "-0.5"}, "--dt wants"},
      {{"--dt", "2"}, "--dt wants"},
      {{"--dt", "0.01s"}, "--dt wants"},
      {{"--dt", "nan"}, "--dt wants"},
      {{"--seconds", "inf"}, "--seconds wants"},
      {{"--seconds", "0"}, "--seconds wants"},
      {{"--seconds", " 3"}, "--seconds wants"},
      {{"--seed", "-1"}, "--seed wants"},
      {{"--seed", "12x"}, "--seed wants"},
      {{"--seed", "18446744073709551616"}, "--seed wants"},
      {{"--window", "800"}, "--window wants"},
      {{"--window", "0x600"}, "--window wants"},
      {{"--window", "800x"}, "--window wants"},
      {{"--window", "800x600x2"}, "--window wants"},
      {{"--window", "99999x600"}, "--window wants"},
      {{"--log", "debug"}, "--log wants info, warning or error, not 'debug'"},
      {{"--render-threads", "-1"}, "--render-threads wants"},
      {{"--render-threads", "many"}, "--render-threads wants"},
      {{"--renderer", "opengl"}, "--renderer wants gpu or software"},
      {{"--screenshot", "frame.png"}, "--screenshot wants FILE@T"},
      {{"--audio-out"}, "--audio-out needs a value"},
      {{"--audio-out="}, "--audio-out wants a WAV file, not ''"},
      {{"--screenshot", "@2"}, "--screenshot wants"},
      {{"--screenshot", "frame.png@"}, "--screenshot wants"},
      {{"--screenshot", "frame.png@-1"}, "--screenshot wants"},
      {{"--screenshot", "frame.png@soon"}, "--screenshot wants"},
      {{"--scene", ""}, "--scene wants"},
      {{"--data-dir="}, "--data-dir wants"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--feeds", "https://a/b.xml"}, "--feeds wants two http or https addresses"},
      {{"--feeds", "file:///etc/x,https://a/b"}, "--feeds wants"},
      {{"--feeds", "https://a/b,"}, "--feeds wants"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = Parse(c.args);
    EXPECT_EQ(r.action, Action::Error) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << ::testing::PrintToString(c.args) << " gave: " << r.error;
  }
}

TEST(CommandLineTest, ScreenshotAndWindowSpecs) {
  ScreenshotRequest shot;
  // Time 0 is valid for a screenshot, unlike for --seconds.
  EXPECT_TRUE(ParseScreenshot("out.png@0", shot));
  // The extra parentheses keep the macro from taking the comma inside the braces as an argument
  // separator.
  EXPECT_EQ(shot, (ScreenshotRequest{"out.png", 0}));
  EXPECT_TRUE(ParseScreenshot("/tmp/x.png@1e1", shot));
  EXPECT_EQ(shot, (ScreenshotRequest{"/tmp/x.png", 10}));
  EXPECT_FALSE(ParseScreenshot("out.png", shot));
  EXPECT_EQ(shot, (ScreenshotRequest{"/tmp/x.png", 10}));  // untouched on failure

  int w = 0, h = 0;
  EXPECT_TRUE(ParseWindowSize("1x16384", w, h));
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 16384);
  EXPECT_FALSE(ParseWindowSize("-5x10", w, h));
  // Only a lower-case x separates the two numbers.
  EXPECT_FALSE(ParseWindowSize("5X10", w, h));
  // Still 1 from the first call: neither refused size, each with a 5 in its width, has written to
  // it.
  EXPECT_EQ(w, 1);
}
}  // namespace
