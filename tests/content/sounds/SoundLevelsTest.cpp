// Every sound of the game measured as made: peak, loudness, length and, for loops, the seam. Prints
// one line per clip (a table to read when balancing the mix) and holds each to the game's levels:
// effects and voices peak at -1 dBFS at most, music sits at -22 to -18 dBFS RMS, no clip carries DC,
// a clip that is not a loop starts and ends at silence, and a loop runs on through its seam without
// a click and without a 10 ms window below -60 dBFS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/audio/BrandSounds.h"
#include "content/bath/BathSounds.h"
#include "content/bath/BathVoices.h"
#include "content/bath/DecorSounds.h"
#include "content/bath/ShowerSounds.h"
#include "content/characters/Voices.h"
#include "content/effects/FlyerShowSounds.h"
#include "content/effects/ScenerySounds.h"
#include "content/effects/ShampooShowSounds.h"
#include "content/effects/SpongeShowSounds.h"
#include "content/lab/LabSounds.h"
#include "content/shell/LobbySounds.h"
#include "content/shell/ShellSounds.h"
#include "content/kit/sound/Filters.h"
#include "platform/audio/Loudness.h"

namespace {
// The kind decides which checks a clip meets. Music and EffectLoop are measured as loops, and
// Music must also keep its RMS range, while an EffectLoop is compared with the quietest tune.
// Effect and Voice meet the same checks and differ only in the printed table.
enum class Kind { Effect, Voice, Music, EffectLoop };

struct Entry {
  std::string name;
  AudioClipPtr clip;
  Kind kind;
};

// The levels test measures just what is listed here, so a new sound has to be added by hand to be
// held to the levels. The kind given with it matters as much as the clip, since it picks the
// limits.
std::vector<Entry> Catalogue() {
  std::vector<Entry> all;
  auto add = [&all](std::string name, AudioClipPtr clip, Kind kind) { all.push_back({std::move(name), std::move(clip), kind}); };
  // Numbers the clips of a set from 1, so the second duck becomes "Bath/Ducks/2". An empty set
  // adds no entry and passes unnoticed.
  auto addAll = [&add](const std::string& name, const std::vector<AudioClipPtr>& clips, Kind kind) {
    for (size_t i = 0; i < clips.size(); ++i) add(name + "/" + std::to_string(i + 1), clips[i], kind);
  };
  add("Brand/MakerJingle", BrandSounds::MakerJingle(), Kind::Effect);
  add("Brand/TransitionSwoosh", BrandSounds::TransitionSwoosh(), Kind::Effect);
  add("Brand/WrongAnswer", BrandSounds::WrongAnswer(), Kind::Effect);
  add("Bath/Music", BathSounds::Music(), Kind::Music);
  add("Bath/BubbleExplode", BathSounds::BubbleExplode(), Kind::Effect);
  add("Bath/BasketBouncing", BathSounds::BasketBouncing(), Kind::Effect);
  add("Bath/WaterSplash", BathSounds::WaterSplash(), Kind::Effect);
  addAll("Bath/Ducks", BathSounds::DucksSound(), Kind::Effect);
  add("Bath/SnowballHit", BathSounds::SnowballHit(), Kind::Effect);
  add("Bath/FaceImpact", BathSounds::FaceImpact(), Kind::Effect);
  add("Bath/ShowerSpray", ShowerSounds::Spray(), Kind::EffectLoop);
  // The pairs below hold pointers into these sets, so walking them copies no clip list. The first
  // pair is written out as std::pair to fix the type that the bare braces after it convert to.
  const BathVoices::Sets& bath = BathVoices::Get();
  for (auto [name, set] : {std::pair{"laughs", &bath.laughs}, {"sad", &bath.sad}, {"scare", &bath.scare},
                           {"yeahs", &bath.yeahs}, {"surprise", &bath.surprise}, {"ohs", &bath.ohs},
                           {"disgust", &bath.disgust}, {"rainbows", &bath.rainbows}, {"waws", &bath.waws},
                           {"glups", &bath.glups}})
    addAll(std::string("BathVoices/") + name, *set, Kind::Voice);
  // The set names come from Voices itself, so whatever it lists is measured with no change here.
  for (const std::string& set : Voices::SetNames()) addAll("Voices/" + set, Voices::Set(set), Kind::Voice);
  addAll("SpongeShow/Farts", SpongeShowSounds::Farts(), Kind::Effect);
  add("SpongeShow/Whistle", SpongeShowSounds::Whistle(), Kind::Effect);
  add("SpongeShow/Calypso", SpongeShowSounds::Calypso(), Kind::Music);
  add("SpongeShow/ScrubLoop", SpongeShowSounds::ScrubLoop(), Kind::EffectLoop);
  add("ShampooShow/FishSplash", ShampooShowSounds::FishSplash(), Kind::Effect);
  add("ShampooShow/WormFall", ShampooShowSounds::WormFall(), Kind::Effect);
  add("ShampooShow/WormImpact", ShampooShowSounds::WormImpact(), Kind::Effect);
  add("ShampooShow/WormYield", ShampooShowSounds::WormYield(), Kind::Effect);
  add("ShampooShow/WormHammer", ShampooShowSounds::WormHammer(), Kind::Effect);
  add("ShampooShow/WormExit", ShampooShowSounds::WormExit(), Kind::Effect);
  add("ShampooShow/BallPop", ShampooShowSounds::BallPop(), Kind::Effect);
  add("ShampooShow/RocketFly", ShampooShowSounds::RocketFly(), Kind::Effect);
  add("ShampooShow/RocketBang", ShampooShowSounds::RocketBang(), Kind::Effect);
  add("ShampooShow/InflateLoop", ShampooShowSounds::InflateLoop(), Kind::EffectLoop);
  add("ShampooShow/HeartBang", ShampooShowSounds::HeartBang(), Kind::Effect);
  add("ShampooShow/MagicSpell", ShampooShowSounds::MagicSpell(), Kind::Effect);
  add("ShampooShow/Howl", ShampooShowSounds::Howl(), Kind::Effect);
  add("ShampooShow/Strings", ShampooShowSounds::Strings(), Kind::Effect);
  add("ShampooShow/BatWings", ShampooShowSounds::BatWings(), Kind::Effect);
  add("FlyerShow/EngineLoop", FlyerShowSounds::EngineLoop(), Kind::EffectLoop);
  addAll("FlyerShow/EngineFailures", FlyerShowSounds::EngineFailures(), Kind::Effect);
  add("FlyerShow/Falling", FlyerShowSounds::Falling(), Kind::Effect);
  add("FlyerShow/BirdSquawk", FlyerShowSounds::BirdSquawk(), Kind::Effect);
  add("FlyerShow/Countdown", FlyerShowSounds::Countdown(), Kind::Effect);
  add("FlyerShow/Launch", FlyerShowSounds::Launch(), Kind::Effect);
  addAll("FlyerShow/PinballHits", FlyerShowSounds::PinballHits(), Kind::Effect);
  add("FlyerShow/PinballStart", FlyerShowSounds::PinballStart(), Kind::Effect);
  add("FlyerShow/PinballEnd", FlyerShowSounds::PinballEnd(), Kind::Effect);
  add("FlyerShow/SpaceTune", FlyerShowSounds::SpaceTune(), Kind::Music);
  addAll("FlyerShow/Coins", FlyerShowSounds::Coins(), Kind::Effect);
  add("FlyerShow/Twinkle", FlyerShowSounds::Twinkle(), Kind::Effect);
  add("FlyerShow/DiscoTune", FlyerShowSounds::DiscoTune(), Kind::Music);
  add("Scenery/WingFlaps", ScenerySounds::WingFlaps(), Kind::Effect);
  add("Scenery/BranchCreak", ScenerySounds::BranchCreak(), Kind::Effect);
  add("Scenery/ToucanSquawk", ScenerySounds::ToucanSquawk(), Kind::Effect);
  add("Scenery/ToucanPreen", ScenerySounds::ToucanPreen(), Kind::Effect);
  add("Scenery/ToucanPeck", ScenerySounds::ToucanPeck(), Kind::Effect);
  add("Scenery/SnakeHiss", ScenerySounds::SnakeHiss(), Kind::Effect);
  add("Scenery/SnakeGulp", ScenerySounds::SnakeGulp(), Kind::Effect);
  add("Scenery/JungleTune", ScenerySounds::JungleTune(), Kind::Music);
  add("Scenery/BeeSting", ScenerySounds::BeeSting(), Kind::Effect);
  add("Scenery/LemonBump", ScenerySounds::LemonBump(), Kind::Effect);
  add("Scenery/LemonFall", ScenerySounds::LemonFall(), Kind::Effect);
  add("Scenery/LemonBurst", ScenerySounds::LemonBurst(), Kind::Effect);
  add("Scenery/GroveTune", ScenerySounds::GroveTune(), Kind::Music);
  add("Scenery/BushRustle", ScenerySounds::BushRustle(), Kind::Effect);
  add("Scenery/WormWhack", ScenerySounds::WormWhack(), Kind::Effect);
  add("Scenery/WormSqueak", ScenerySounds::WormSqueak(), Kind::Effect);
  add("Scenery/BallThrow", ScenerySounds::BallThrow(), Kind::Effect);
  add("Scenery/SnowballSplat", ScenerySounds::SnowballSplat(), Kind::Effect);
  add("Scenery/SlimeSplat", ScenerySounds::SlimeSplat(), Kind::Effect);
  add("Decor/BottleTink", DecorSounds::BottleTink(), Kind::Effect);
  add("Decor/PlantRustle", DecorSounds::PlantRustle(), Kind::Effect);
  add("Decor/WindowSwish", DecorSounds::WindowSwish(), Kind::Effect);
  add("Lab/Music", LabSounds::Music(), Kind::Music);
  addAll("Lab/Yeahs", LabSounds::Yeahs(), Kind::Voice);
  add("Lab/Surprise", LabSounds::Surprise(), Kind::Voice);
  add("Lab/Fanfare", LabSounds::Fanfare(), Kind::Effect);
  add("Lab/Zoom", LabSounds::Zoom(), Kind::Effect);
  add("Lab/BlowUp", LabSounds::BlowUp(), Kind::Effect);
  add("Lab/BlowExplode", LabSounds::BlowExplode(), Kind::Effect);
  add("Lab/Magic", LabSounds::Magic(), Kind::Effect);
  add("Lab/Spring", LabSounds::Spring(), Kind::Effect);
  // Listed as an effect although it is a tune, and so is Lobby/Theme: both must start and end at
  // silence, and neither is held to the music's RMS range or to a seam.
  add("Lab/RewardTune", LabSounds::RewardTune(), Kind::Effect);
  add("Lab/ItemSound", LabSounds::ItemSound(), Kind::Effect);
  add("Lab/Bubbles", LabSounds::Bubbles(), Kind::Effect);
  add("Lab/SparkleTink", LabSounds::SparkleTink(), Kind::Effect);
  add("Shell/ButtonClick", ShellSounds::ButtonClick(), Kind::Effect);
  add("Shell/WinBurst", ShellSounds::WinBurst(), Kind::Effect);
  add("Shell/WrongMove", ShellSounds::WrongMove(), Kind::Effect);
  add("Shell/Stars", ShellSounds::Stars(), Kind::Effect);
  add("Shell/CoinLaunch", ShellSounds::CoinLaunch(), Kind::Effect);
  add("Shell/CoinArrive", ShellSounds::CoinArrive(), Kind::Effect);
  add("Shell/CountTick", ShellSounds::CountTick(), Kind::Effect);
  add("Shell/CountGo", ShellSounds::CountGo(), Kind::Effect);
  add("Shell/Cheer", ShellSounds::Cheer(), Kind::Effect);
  add("Lobby/Music", LobbySounds::Music(), Kind::Music);
  add("Lobby/TouchBubble", LobbySounds::TouchBubble(), Kind::Effect);
  add("Lobby/Boing", LobbySounds::Boing(), Kind::Effect);
  add("Lobby/Explode", LobbySounds::Explode(), Kind::Effect);
  add("Lobby/UnicornJump", LobbySounds::UnicornJump(), Kind::Effect);
  add("Lobby/MudFall", LobbySounds::MudFall(), Kind::Effect);
  add("Lobby/OhNo", LobbySounds::OhNo(), Kind::Voice);
  add("Lobby/Yeah", LobbySounds::Yeah(), Kind::Voice);
  add("Lobby/Laugh1", LobbySounds::Laugh1(), Kind::Voice);
  add("Lobby/Laugh2", LobbySounds::Laugh2(), Kind::Voice);
  add("Lobby/Theme", LobbySounds::Theme(), Kind::Effect);
  return all;
}

// A fixed count of samples, whatever rate a clip reports, so the 10 ms hold for 48 kHz clips only.
// Windows start every half of it, 240 samples, so each overlaps the next.
constexpr int kWindow = 480;  // 10 ms at 48 kHz

// One channel of the clip (the first; the game's clips are mono).
std::vector<float> Mono(const AudioClip& clip) {
  std::vector<float> out(static_cast<size_t>(clip.frames()));
  // Samples are interleaved, so frame 3 of a stereo clip is read at index 6. The cast comes before
  // the multiplication to do it in size_t rather than int.
  for (int f = 0; f < clip.frames(); ++f) out[f] = clip.samples()[static_cast<size_t>(f) * clip.channels()];
  return out;
}

// RMS of each 10 ms window, in dBFS; a loop's windows run on across the seam into its start.
std::vector<double> WindowLevels(const std::vector<float>& s, bool wrap) {
  std::vector<double> levels;
  const size_t n = s.size();
  // Without wrap a window must fit whole: 1000 samples give starts at 0, 240 and 480, and the last
  // 40 samples are in no window. With wrap each start below n counts, so 720 and 960 are added,
  // and the last one reads 960 to 999 and then 0 to 439. A plain clip shorter than one window
  // gives no levels at all.
  for (size_t start = 0; start + (wrap ? 0 : kWindow) <= n && start < n; start += kWindow / 2) {
    double sum = 0;
    for (size_t i = 0; i < kWindow; ++i) {
      // The remainder carries a looped window over the seam. It never divides by zero, because an
      // empty clip does not enter the outer loop.
      const float v = s[(start + i) % n];
      sum += static_cast<double>(v) * v;
    }
    levels.push_back(SignalLevel::Db(std::sqrt(sum / kWindow)));
  }
  return levels;
}

// The peak, rms, bodyRms and quietest fields are in dBFS, seconds and quietestAt in seconds, and
// dc, seamStep and largestStep in plain sample units where full scale is 1. Mind the units when
// comparing two of them.
struct Figures {
  double peak, rms, bodyRms, seconds, quietest, quietestAt, dc, seamStep, largestStep;
};

// The loop flag changes only how the windows are cut, and with them bodyRms, quietest and
// quietestAt. The seam step is worked out for every clip, but the test reads it for loops only.
Figures Measure(const AudioClip& clip, bool loop) {
  const std::vector<float> s = Mono(clip);
  // The braces set every field to zero, which largestStep needs, as it grows by std::max from its
  // own earlier value.
  Figures f{};
  f.peak = SignalLevel::PeakDbfs(s);
  f.rms = SignalLevel::RmsDbfs(s);
  f.seconds = clip.length();
  const std::vector<double> levels = WindowLevels(s, loop);
  const auto quietest = std::min_element(levels.begin(), levels.end());
  // With no windows min_element returns the end iterator, which must not be read, so an empty list
  // counts as silence.
  f.quietest = levels.empty() ? LoudnessMeter::kSilence : *quietest;
  // The place is the start of the window, in seconds: window 10 starts at sample 2400, which is
  // 0.05 s at 48 kHz.
  f.quietestAt = levels.empty() ? 0 : (quietest - levels.begin()) * (kWindow / 2.0) / clip.sampleRate();
  // The body: the windows within 20 dB of the loudest (a short effect's tail does not count).
  const double loudest = levels.empty() ? LoudnessMeter::kSilence : *std::max_element(levels.begin(), levels.end());
  double power = 0;
  int counted = 0;
  // Levels are turned back into power before they are averaged, since decibels do not average as
  // loudness does. Windows at -10 and -20 dB give 0.1 and 0.01, a mean of 0.055, or about -12.6 dB
  // rather than -15.
  for (double l : levels)
    if (l > loudest - 20) power += std::pow(10.0, l / 10), ++counted;
  f.bodyRms = counted ? 10 * std::log10(power / counted) : LoudnessMeter::kSilence;
  double sum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += s[i];
    // The first sample has no neighbour before it and is skipped. The largest step is the
    // yardstick for the seam.
    if (i) f.largestStep = std::max(f.largestStep, static_cast<double>(std::fabs(s[i] - s[i - 1])));
  }
  f.dc = s.empty() ? 0 : sum / s.size();
  // The jump a player makes from the last sample back to the first. In a sound whose steepest
  // inner step is 0.05, a seam step of 0.03 passes and one of 0.06 counts as a click.
  f.seamStep = s.empty() ? 0 : std::fabs(s.front() - s.back());
  return f;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Effect: return "effect";
    case Kind::Voice: return "voice";
    case Kind::Music: return "music";
    case Kind::EffectLoop: return "effect loop";
  }
  // Reached only by a value outside the four kinds.
  return "";
}
}  // namespace

// Goes over the clips twice, because the looping effects are compared with the quietest tune, and
// that is known only once all the music has been measured.
TEST(SoundLevelsTest, EveryClipKeepsTheGamesLevels) {
  const std::vector<Entry> all = Catalogue();
  ASSERT_FALSE(all.empty());
  std::printf("%-28s %-11s %7s %7s %7s %7s %9s\n", "clip", "kind", "peak", "rms", "body", "length", "quietest");
  // Starts at full scale, above the -18 dBFS music may reach, so the first tune within its range
  // replaces it.
  double quietestMusicRms = 0;
  for (const Entry& e : all) {
    // An assertion that ends the test, since the clip is dereferenced just below.
    ASSERT_TRUE(e.clip) << e.name;
    const bool loop = e.kind == Kind::Music || e.kind == Kind::EffectLoop;
    const Figures f = Measure(*e.clip, loop);
    // The row is printed before the checks, so a clip that fails still has its figures in the
    // table. The length takes six places plus the "s", which lines up with the seven of its
    // heading.
    std::printf("%-28s %-11s %7.1f %7.1f %7.1f %6.2fs %9.1f\n", e.name.c_str(), KindName(e.kind), f.peak, f.rms,
                f.bodyRms, f.seconds, f.quietest);
    SCOPED_TRACE(e.name);
    EXPECT_GT(f.seconds, 0.0);
    // Holds for all four kinds, music and loops included. A level of -1 dBFS is a sample value of
    // about 0.891.
    EXPECT_LE(f.peak, -1.0);
    EXPECT_LT(std::fabs(f.dc), 0.005);
    if (e.kind == Kind::Music) {
      EXPECT_GE(f.rms, -22.0);
      EXPECT_LE(f.rms, -18.0);
      // Keeps the lowest RMS of the tunes as the ceiling for the second pass.
      quietestMusicRms = std::min(quietestMusicRms, f.rms);
    }
    if (loop) {
      // The seam: the last sample leads into the first no more steeply than the sound itself ever
      // moves from one sample to the next (a click is a jump unlike anything in the sound).
      EXPECT_LE(f.seamStep, f.largestStep + 1e-6);
      EXPECT_GE(f.quietest, -60.0) << "at " << f.quietestAt << " s";
    } else {
      // Measure returns figures only, so the samples are taken again to look at both ends. The
      // limit of 0.01 is -40 dBFS.
      const std::vector<float> s = Mono(*e.clip);
      EXPECT_LT(std::fabs(s.front()), 0.01);
      EXPECT_LT(std::fabs(s.back()), 0.01);
    }
  }
  // An effect that loops under play (a spray, a scrub) is no louder than the quietest tune.
  for (const Entry& e : all) {
    if (e.kind != Kind::EffectLoop) continue;
    // The RMS is taken over the whole clip on both sides, and an equal level still passes.
    EXPECT_LE(Measure(*e.clip, true).rms, quietestMusicRms) << e.name;
  }
}

namespace {
// The share of a sound's energy above `hz` (a steep high-pass: four poles).
double ShareAbove(const std::vector<float>& s, float hz) {
  // Two filters in a row, each with its own memory of past samples. Running one object twice per
  // sample would mix the two passes. Being local, they start from rest on every call, so no sound
  // colours the next.
  Biquad a, b;
  a.SetHighPass(hz);
  b.SetHighPass(hz);
  double all = 0, above = 0;
  for (float v : s) {
    const float h = b.Process(a.Process(v));
    all += static_cast<double>(v) * v;
    above += static_cast<double>(h) * h;
  }
  // A silent sound has no energy to share out and gives 0 instead of dividing by zero.
  return all > 0 ? above / all : 0;
}
}  // namespace

TEST(SoundLevelsTest, TheShowerSpraysASoftRushOfWaterNotHiss) {
  const std::vector<float> spray = Mono(*ShowerSounds::Spray());
  // The shares are nested: what lies above 8 kHz is also counted above 4 kHz and above 1 kHz. They
  // are fractions of energy, so the limit of 0.01 below means one percent, or 20 dB under the
  // whole.
  const double above8k = ShareAbove(spray, 8000), above4k = ShareAbove(spray, 4000), above1k = ShareAbove(spray, 1000);
  std::printf("shower spray: %.2f %% of its energy above 8 kHz, %.1f %% above 4 kHz, %.0f %% above 1 kHz\n",
              100 * above8k, 100 * above4k, 100 * above1k);
  EXPECT_LT(above8k, 0.01);
  EXPECT_LT(above4k, 0.05);
  // Still a rush, not a rumble: a good part of it lies in the splashing range above 1 kHz.
  EXPECT_GT(above1k, 0.10);
  // Under the bath's music.
  EXPECT_LT(SignalLevel::RmsDbfs(spray), SignalLevel::RmsDbfs(Mono(*BathSounds::Music())));
}
