/*
 * Turns the program's arguments into a CommandLineResult: options to run with, a request for help
 * or the version, or an error text. ParseCommandLine walks the arguments from left to right,
 * splits off the value and looks the name up in the table from Rules(), whose setter checks the
 * value and stores it in the options. The small parsers at the top accept a value only if the
 * whole text fits, so trailing characters are refused. The functions at the end build the texts
 * for the user.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/base/Numbers.h"

#ifndef FLUMBITS_VERSION
#error "FLUMBITS_VERSION names the program's version (set by game/CMakeLists.txt)"
#endif

namespace {
// Largest width or height that ParseWindowSize accepts, in pixels.
constexpr int kMaxWindowSide = 16384;

// The whole text as a finite decimal number ("2", "0.5", "1e-2"; not "+2", " 2", "2s" or "inf").
bool ParseReal(const std::string& text, double& out) {
  return Numbers::ParseDouble(text, out) && std::isfinite(out);
}

// Takes decimal digits with an optional minus; a plus sign, leading space or number too big for
// int fails. The end pointer check refuses leftovers: "64x" parses as 64 but stops before the "x".
// In that case out has already been written, so callers pass a local and copy it only on success.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Covers the full uint64_t range: 18446744073709551615 passes, and one more is reported as out of
// range and refused. As in ParseInt, the number must reach the end of the text.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-') return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

using Setter = std::function<bool(CommandLine&, const std::string& value, std::string& why)>;
// One option of the table. The setter returns false to refuse a value and then leaves in why a
// phrase that completes "NAME wants ...". For an option without a value it gets an empty string.
struct OptionRule {
  bool takesValue;
  Setter set;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The setters of plain switches return the result of their assignment, which is true and so
// counts as success. Several others fill in why before they check; that does no harm, as it is
// read only after a failure.
const std::map<std::string, OptionRule>& Rules() {
  static const std::map<std::string, OptionRule> rules = {
      {"--headless", {false, [](CommandLine& o, const std::string&, std::string&) { return o.headless = true; }}},
      {"--fullscreen", {false, [](CommandLine& o, const std::string&, std::string&) { return o.fullscreen = true; }}},
      {"--mute", {false, [](CommandLine& o, const std::string&, std::string&) { return o.mute = true; }}},
      {"--monkey", {false, [](CommandLine& o, const std::string&, std::string&) { return o.monkey = true; }}},
      {"--autoplay", {false, [](CommandLine& o, const std::string&, std::string&) { return o.autoplay = true; }}},
      {"--dt", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         double s = 0;
         // Below the least, a run of a few seconds would take millions of frames (or, rounded to
         // a float zero, silently become the default).
         if (!ParseReal(v, s) || s < kMinFrameTime || s > kMaxFrameTime) {
           why = "a frame time in seconds from 0.0001 to 1";
           return false;
         }
         o.dt = static_cast<float>(s);
         return true;
       }}},
      {"--seconds", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         double s = 0;
         if (!ParseReal(v, s) || s <= 0) {
           why = "a number of seconds above 0";
           return false;
         }
         o.seconds = s;
         return true;
       }}},
      {"--seed", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         uint64_t n = 0;
         if (!ParseUnsigned(v, n)) {
           why = "a whole number from 0 to 18446744073709551615";
           return false;
         }
         o.seed = n;
         return true;
       }}},
      {"--data-dir", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a folder";
         // Stored even when empty, but the false returned then ends the whole parse with an error.
         // The other setters of this shape work the same way.
         o.dataDir = v;
         return !v.empty();
       }}},
      {"--feeds", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "two http or https addresses separated by a comma";
         // Splits at the first comma, so a further comma belongs to the second address, while the
         // first can contain none.
         size_t comma = v.find(',');
         if (comma == std::string::npos) return false;
         std::string button = v.substr(0, comma), panel = v.substr(comma + 1);
         // Searching backwards from position 0 can match only at the start, which makes this a
         // prefix test. It is case-sensitive and looks at nothing after the scheme.
         auto web = [](const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; };
         if (!web(button) || !web(panel)) return false;
         // Both are set only after both have passed, so the options never hold one new feed
         // without the other.
         o.feedButton = button;
         o.feedPanel = panel;
         return true;
       }}},
      {"--cache-dir", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a folder";
         o.cacheDir = v;
         return !v.empty();
       }}},
      {"--device-language", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a language name such as Spanish";
         o.deviceLanguage = v;
         return !v.empty();
       }}},
      // An empty culture is allowed: a device that reports none.
      {"--device-culture", {true, [](CommandLine& o, const std::string& v, std::string&) {
         o.deviceCulture = v;
         return true;
       }}},
      {"--log", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         LogLevel level;
         if (!ParseLogLevel(v, level)) {
           why = "info, warning or error";
           return false;
         }
         o.logLevel = level;
         return true;
       }}},
      {"--window", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a size WIDTHxHEIGHT such as 1280x720";
         return ParseWindowSize(v, o.windowWidth, o.windowHeight);
       }}},
      {"--render-threads", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         int n = 0;
         if (!ParseInt(v, n) || n < 0 || n > 64) {
           why = "a number of threads from 0 (one per core) to 64";
           return false;
         }
         o.renderThreads = n;
         return true;
       }}},
      {"--renderer", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "gpu or software";
         o.renderer = v;
         return v == "gpu" || v == "software";
       }}},
      {"--scene", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a scene name";
         o.scene = v;
         return !v.empty();
       }}},
      {"--audio-out", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         why = "a WAV file";
         o.audioOut = v;
         return !v.empty();
       }}},
      {"--screenshot", {true, [](CommandLine& o, const std::string& v, std::string& why) {
         ScreenshotRequest shot;
         if (!ParseScreenshot(v, shot)) {
           why = "FILE@T: a PNG file and a game time in seconds, such as frame.png@2.5";
           return false;
         }
         // Appended, so each use of the option adds a picture; for the options that hold a single
         // value, the last use wins.
         o.screenshots.push_back(shot);
         return true;
       }}},
  };
  return rules;
}
}  // namespace

bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
  const size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  double t = 0;
  if (!ParseReal(text.substr(at + 1), t) || t < 0) return false;
  out = {text.substr(0, at), t};
  return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // The first "x" separates the sides: "1280x720" gives 1280 and 720. In "1280x720x2" the second
  // part is "720x2", which ParseInt refuses because of what follows the 720. A capital "X" is not
  // recognised.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  // Written only after every check, so a refused size leaves the caller's width and height as they
  // were.
  width = w;
  height = h;
  return true;
}

// The list must not contain the program's own name, which would be refused as an unexpected
// argument. The first problem ends the parse, and so does the first request for help or the
// version: whatever follows is not looked at, but an error before it wins.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  // Works on the shared result and returns a copy of it, so options set before the problem are
  // still in the returned value; callers have to look at action first.
  auto fail = [&result](std::string why) {
    result.action = CommandLineResult::Action::Error;
    result.error = std::move(why);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Compared with the whole argument before any "=" is split off, so "--help=x" goes on to the
    // table and ends as an unknown option.
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLineResult::Action::Help;
      return result;
    }
    if (arg == "--version") {
      result.action = CommandLineResult::Action::Version;
      return result;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    // Only arguments that begin with "--" are split, at the first "=": "--data-dir=a=b" gives the
    // value "a=b". inlineValue is kept apart from the value because "--device-culture=" supplies
    // an empty one, which must not make the parser take the next argument instead.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const auto& rules = Rules();
    auto rule = rules.find(name);
    if (rule == rules.end()) {
      // A leading dash marks a mistyped option, named here without its "=value" part; anything
      // else is a stray word and is quoted whole.
      if (arg.rfind("-", 0) == 0) return fail("unknown option " + name);
      return fail("unexpected argument '" + arg + "'");
    }
    if (!rule->second.takesValue) {
      if (inlineValue) return fail(name + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // Takes the next argument as it stands, even if it looks like an option, and moves the loop
      // past it. So "--seconds --help" does not show the help: "--help" becomes the value and is
      // refused as a number.
      value = args[++i];
    }
    std::string why;
    // With the value "x", for example, this reads "--renderer wants gpu or software, not 'x'".
    if (!rule->second.set(result.options, value, why)) return fail(name + " wants " + why + ", not '" + value + "'");
  }
  return result;
}

// Written by hand and not derived from Rules(), so a new option or a changed range has to be
// entered in both places. The raw string ends at the first closing parenthesis directly followed
// by a double quote, so the text itself must not contain that pair.
std::string UsageText() {
  return R"(Usage: flumbits [options]

Plays Flumbits in a window, or with --headless without a window or sound device.

  --help                 show this text and exit
  --version              show the program's name and version and exit
  --headless             no window, no sound device; frames advance by a fixed frame time
  --dt S                 fixed frame time in seconds, 0.0001 to 1 (headless default 1/60; in a
                         window the wall clock is used unless this is given)
  --seconds S            end with status 0 after S seconds of game time
  --screenshot FILE@T    write the frame at game time T (seconds) to FILE as a PNG; repeatable;
                         works headless and in a window
  --audio-out FILE.wav   write the mixed sound of the run to FILE.wav (16-bit stereo, 48 kHz):
                         headless or muted it follows the game's clock, in a window it is what
                         the sound device played; logs how often the mixer's clipper engaged
  --seed N               seed of the random generator (default: a new seed, logged at start)
  --scene NAME           start from scene NAME instead of the first scene
  --autoplay             the built-in player plays the game as a child would (logs "autoplay:")
  --monkey               random touches and keys with the game's invariants checked every second;
                         the first broken one ends the run with status 1, naming it and the seed
                         (with --autoplay it only checks while the built-in player plays)
  --window WxH           window size in pixels (default 1280x720); headless, the frame size
  --fullscreen           start in fullscreen (F11 toggles it, Escape leaves it)
  --mute                 no sound device
  --render-threads N     threads that draw each frame (default 0: one per core, at most 8)
  --renderer R           gpu or software: what draws the window (default: the GPU when the
                         machine has one); headless frames are always drawn in software
  --log LEVEL            info, warning or error: the least important messages written to
                         stderr (default: info headless, warning in a window)
  --data-dir DIR         where saves go (default $XDG_DATA_HOME/flumbits, else
                         ~/.local/share/flumbits; needed when there is no home folder)
  --cache-dir DIR        the temporary cache (default $XDG_CACHE_HOME/flumbits, else
                         ~/.cache/flumbits, else DIR/cache of --data-dir)
  --feeds BUTTON,PANEL   load the cross-promotion feeds from these two http(s) addresses
                         (none by default: the game makes no network requests)
  --device-language NAME the device language the game sees, by English name ("Spanish")
  --device-culture TAG   the device culture the game sees ("es-MX"; "" for none); by default
                         both come from the locale (LC_ALL, LC_MESSAGES, LANG)

Keys in a window: Escape is the device's back key (in fullscreen with no dialog open it leaves
fullscreen), F11 toggles fullscreen.
A second start on a data folder in use says "Flumbits is already running" and ends with status 0.
Exit status: 0 after a normal end, 1 when no window can be opened (no display, or a video driver
that shows none) or a screenshot cannot be written, 2 for a bad command line or no folder for
the saves.

Without a display, run headless, for example:
  flumbits --headless --seconds 5 --screenshot frame.png@4
)";
}

// The problem should come without a full stop or line break, since the sentence goes on after it:
// "flumbits: --dt needs a value; see flumbits --help".
std::string UsageErrorText(const std::string& problem) {
  return "flumbits: " + problem + "; see flumbits --help\n";
}

// Starts from a std::string so that the plus signs join text; two plain string literals could not
// be added.
std::string VersionText() { return std::string("flumbits ") + FLUMBITS_VERSION + "\n"; }
