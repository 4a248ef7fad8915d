// The recorder behind --audio-out: frame by frame it mixes as much sound as each frame lasted, fractions
// carried over so the file keeps the game's clock; a device's frames are written as they come; and
// closing says what was written and how often the clipper worked.

#include "platform/audio/MixRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/AudioTestClips.h"
#include "platform/base/Log.h"

namespace {
namespace fs = std::filesystem;

class MixRecorderTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() / ("flumbits-rec-" + std::to_string(::getpid()));
  std::string path = (folder / "run.wav").string();
  std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
  LogCapture log;
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
};
}  // namespace

TEST_F(MixRecorderTest, EachFrameAddsAsMuchSoundAsItLasted) {
  MixRecorder r;
  ASSERT_TRUE(r.Open(path, mixer));
  mixer->Start(RampClip(1.0f, 0.5f), 0, {});
  // Sixty frames of 1/60 s make one second exactly, though no frame is a whole number of samples
  // at 0.0155 s; the fractions are carried, not lost.
  for (int i = 0; i < 60; ++i) r.MixFor(1.0 / 60);
  EXPECT_EQ(r.framesWritten(), 48000u);
  r.MixFor(0.0155);  // 744 frames
  EXPECT_EQ(r.framesWritten(), 48744u);
  r.MixFor(0.0155 / 2);
  r.MixFor(0.0155 / 2);
  EXPECT_EQ(r.framesWritten(), 49488u);
  r.MixFor(0);
  r.MixFor(-1);
  EXPECT_EQ(r.framesWritten(), 49488u);
  ASSERT_TRUE(r.Close());
  EXPECT_FALSE(r.isOpen());

  const auto wav = ReadWav(path);
  ASSERT_TRUE(wav);
  ASSERT_EQ(wav->frames(), 49488u);
  // The ramp tells where in the clip each sample is: the file follows the clip sample for sample.
  for (size_t f : {size_t{0}, size_t{12000}, size_t{47999}})
    EXPECT_NEAR(wav->samples[2 * f], 0.5 * f / 48000.0, 1.5 / 32767) << f;
  EXPECT_NEAR(wav->samples[2 * 48500], 0.0, 1e-9);  // the clip has ended
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Sound written to " + path + ": 1.03 s; the soft clipper engaged in 0 of 2 seconds mixed (0 frames)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loops watched for 0 windows of 10 ms; 0 below -60 dBFS"));
}

TEST_F(MixRecorderTest, ADevicesFramesAreWrittenAsPlayed) {
  MixRecorder r;
  ASSERT_TRUE(r.Open(path, mixer));
  std::vector<float> played(2 * 1000, 0.25f);
  r.Capture(played.data(), 1000);
  r.Capture(played.data(), 0);
  EXPECT_EQ(r.framesWritten(), 1000u);
  ASSERT_TRUE(r.Close());
  const auto wav = ReadWav(path);
  ASSERT_TRUE(wav);
  ASSERT_EQ(wav->frames(), 1000u);
  EXPECT_NEAR(wav->samples[1999], 0.25, 1.0 / 32767);
}

TEST_F(MixRecorderTest, TheClosingLineCountsTheClipperAndTheHolesInLoops) {
  MixRecorder r;
  ASSERT_TRUE(r.Open(path, mixer));
  mixer->Start(FlatClip(0.5f, 0.95f), 0, {});
  VoiceParams loop;
  loop.loop = true;
  loop.volume = 0.01f;
  mixer->Start(std::make_shared<AudioClip>("gappy", std::vector<float>(4800, 0.0f), 48000, 1), 0, loop);
  r.MixFor(1.5);
  ASSERT_TRUE(r.Close());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Sound written to " + path +
                                               ": 1.50 s; the soft clipper engaged in 1 of 2 seconds mixed (24000 frames)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loops watched for 150 windows of 10 ms; 150 below -60 dBFS (in gappy)"));
}

TEST_F(MixRecorderTest, AFileThatCannotBeMadeIsRefused) {
  MixRecorder r;
  EXPECT_FALSE(r.Open((folder / "missing" / "run.wav").string(), mixer));
  EXPECT_FALSE(r.isOpen());
  r.MixFor(1.0);  // nothing to write to: nothing mixed
  EXPECT_EQ(mixer->stats().frames, 0u);
  EXPECT_TRUE(r.Close());
}
