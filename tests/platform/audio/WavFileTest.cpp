// WAV files: what is written reads back (16-bit, so within one step), the lengths in the header are
// filled in at the end, out-of-range and NaN samples are held or silenced, and bad files are refused.

#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/base/Log.h"

namespace {
namespace fs = std::filesystem;

class WavFileTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files; within one process the tests reuse the name, so TearDown must empty it for the next.
  fs::path folder = fs::temp_directory_path() / ("flumbits-wav-" + std::to_string(::getpid()));
  LogCapture log;
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
};
}  // namespace

TEST_F(WavFileTest, WrittenFramesReadBackWithTheirRateAndChannels) {
  const std::string path = (folder / "a.wav").string();
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 48000, 2));
  const float first[] = {0.0f, 0.5f, -0.5f, 1.0f};
  // The last frame pairs a NaN with 0.125, so the read back also shows that silencing one channel
  // leaves its neighbour alone.
  const float second[] = {0.25f, -1.0f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.125f};
  // The count is in frames, not floats: 4 floats in 2 channels are 2 frames, and the second call
  // appends 3 more.
  w.Write(first, 2);
  w.Write(second, 3);
  EXPECT_EQ(w.framesWritten(), 5u);
  ASSERT_TRUE(w.Close());
  EXPECT_TRUE(w.Close());  // twice is harmless
  // 44 bytes of header, then 5 frames of 2 channels at 2 bytes a sample: 64 bytes.
  EXPECT_EQ(fs::file_size(path), 44u + 5 * 2 * 2);

  std::string error;
  const auto wav = ReadWav(path, &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->sampleRate, 48000);
  EXPECT_EQ(wav->channels, 2);
  ASSERT_EQ(wav->frames(), 5u);
  const float expected[] = {0.0f, 0.5f, -0.5f, 1.0f, 0.25f, -1.0f, 1.0f, -1.0f, 0.0f, 0.125f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(wav->samples[i], expected[i], 1.0 / 32767) << i;
}

TEST_F(WavFileTest, AnEmptyRunIsAValidFileOfNoFrames) {
  const std::string path = (folder / "empty.wav").string();
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 44100, 1));
  ASSERT_TRUE(w.Close());
  // No frames must still give a clip, since an empty result from ReadWav means failure.
  const auto wav = ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->frames(), 0u);
}

TEST_F(WavFileTest, AFileThatCannotBeMadeIsAnError) {
  WavWriter w;
  // The parent folders do not exist and Open does not make them, so the system's own reason ends
  // up in the log line.
  const std::string path = (folder / "no" / "such" / "folder.wav").string();
  EXPECT_FALSE(w.Open(path, 48000, 2));
  EXPECT_FALSE(w.isOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write the sound file " + path + ": No such file or directory"));
  const float frame[] = {0.1f, 0.1f};
  w.Write(frame, 1);  // ignored
  EXPECT_EQ(w.framesWritten(), 0u);
}

TEST_F(WavFileTest, ReadingRefusesWhatIsNotAWav) {
  std::string error;
  EXPECT_FALSE(ReadWav((folder / "missing.wav").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  std::ofstream((folder / "text.wav").string()) << "hello, this is not a sound at all";
  EXPECT_FALSE(ReadWav((folder / "text.wav").string(), &error));
  // The same string held the previous failure, so an exact match also proves that the message is
  // replaced, not appended to.
  EXPECT_EQ(error, "not a WAV file");
  // A header cut off before its data.
  const std::string path = (folder / "cut.wav").string();
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 48000, 2));
  ASSERT_TRUE(w.Close());
  // With no frames the file is just its 44-byte header; 30 bytes end inside the format chunk,
  // before the data chunk begins.
  fs::resize_file(path, 30);
  EXPECT_FALSE(ReadWav(path, &error));
}
