// The sound of a real run, measured as a listener's meter would: 100 s of the built-in player
// (seed 11) written with --audio-out, then its loudness (EBU R 128), its true peak, how often the
// mixer's clipper had to work, and whether any loop fell silent while it played.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/audio/Loudness.h"
#include "platform/audio/WavFile.h"

namespace {
namespace fs = std::filesystem;

constexpr double kSeconds = 100;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(MixLevelsTest, AHundredSecondsOfPlaySoundCalmAndWhole) {
  const char* bin = std::getenv("FLUMBITS_BIN");
  ASSERT_NE(bin, nullptr) << "FLUMBITS_BIN names the folder of the flumbits program";
  const fs::path folder = fs::temp_directory_path() / ("flumbits-mix-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path wavPath = folder / "run.wav", logPath = folder / "log.txt";
  const std::string command = "'" + (fs::path(bin) / "flumbits").string() +
                              "' --headless --autoplay --seed 11 --seconds 100 --audio-out '" + wavPath.string() +
                              "' --data-dir '" + (folder / "data").string() + "' --cache-dir '" +
                              (folder / "cache").string() + "' >/dev/null 2>'" + logPath.string() + "' </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(logPath);
  const std::string log = Slurp(logPath);

  std::string error;
  const auto wav = ReadWav(wavPath.string(), &error);
  fs::remove_all(folder);
  ASSERT_TRUE(wav) << error;
  ASSERT_EQ(wav->sampleRate, 48000);
  ASSERT_EQ(wav->channels, 2);
  // The file keeps the game's clock: exactly as long as the run.
  EXPECT_EQ(wav->frames(), static_cast<size_t>(kSeconds * 48000));

  LoudnessMeter meter(wav->sampleRate, wav->channels);
  meter.Add(wav->samples.data(), wav->frames());
  const double integrated = meter.IntegratedLufs(), truePeak = meter.TruePeakDbtp();
  std::string shortTerm;
  const std::vector<double> levels = meter.ShortTermLufs(5.0);
  for (size_t i = 0; i < levels.size(); ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%zus %.1f", i ? ", " : "", 5 * i, levels[i]);
    shortTerm += text;
  }
  std::printf("integrated %.1f LUFS, true peak %.1f dBTP, sample peak %.1f dBFS\nshort-term (3 s from): %s\n",
              integrated, truePeak, meter.SamplePeakDbfs(), shortTerm.c_str());
  EXPECT_GE(integrated, -18.0);
  EXPECT_LE(integrated, -14.0);
  EXPECT_LE(truePeak, -1.0);

  // The mixer's own account, written when the run ends.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(the soft clipper engaged in (\d+) of (\d+) seconds mixed)")))
      << log;
  const int clipped = std::stoi(m[1]), mixed = std::stoi(m[2]);
  EXPECT_EQ(mixed, static_cast<int>(kSeconds));
  EXPECT_LE(clipped, mixed / 100) << "the clipper worked in " << clipped << " of " << mixed << " seconds";
  ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(Loops watched for (\d+) windows of 10 ms; (\d+) below -60 dBFS(.*))")))
      << log;
  // The run plays music all along (the lobby's, the laboratory's, the bath's and a show's tune).
  EXPECT_GT(std::stoi(m[1]), 5000);
  EXPECT_EQ(std::stoi(m[2]), 0) << m[3];
}

TEST(MixLevelsTest, ASoundFileThatCannotBeWrittenEndsTheRunWithStatusOne) {
  const char* bin = std::getenv("FLUMBITS_BIN");
  ASSERT_NE(bin, nullptr);
  const fs::path folder = fs::temp_directory_path() / ("flumbits-mix-bad-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path logPath = folder / "log.txt";
  const std::string command = "'" + (fs::path(bin) / "flumbits").string() +
                              "' --headless --seconds 0.5 --audio-out '" + (folder / "no" / "run.wav").string() +
                              "' --data-dir '" + (folder / "data").string() + "' --cache-dir '" +
                              (folder / "cache").string() + "' >/dev/null 2>'" + logPath.string() + "' </dev/null";
  const int raw = std::system(command.c_str());
  const std::string log = Slurp(logPath);
  fs::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1) << log;
  EXPECT_NE(log.find("Cannot write the sound file"), std::string::npos) << log;
  EXPECT_EQ(log.find("Played "), std::string::npos) << "the run should not start without its sound file";
}
