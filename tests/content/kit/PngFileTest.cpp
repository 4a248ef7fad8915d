/*
 * Sends pictures through PNG files and through bytes in memory and compares the pixels exactly.
 * Good input must come back unchanged, grey and palette files must widen to RGBA, and a failed
 * read must leave the caller's picture as it was. The file calls report failures in the error log,
 * while decoding from memory reports them by its result and an optional text. The folder is made
 * before each test and deleted after it, so no file carries over to the next.
 */
#include "platform/base/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/base/Log.h"

namespace {
// A scratch folder of this test process, removed afterwards.
class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time out of each other's files; tests within one
    // process use the same folder in turn.
    dir_ = std::filesystem::temp_directory_path() / ("flumbits_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static int CountStartingWith(const LogCapture& log, const std::string& prefix) {
    int count = 0;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; each match adds 1.
    for (const std::string& text : log.texts(LogLevel::Error)) count += text.rfind(prefix, 0) == 0;
    return count;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

// Mixes x and y differently in each channel, so swapped channels, rows or columns show up in a
// comparison. Values wrap at 256: at x = 10, y = 0 red is 370, stored as 114. Alpha varies as
// well, so the colour under a nearly clear pixel has to survive too.
Picture Pattern(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.at(x, y) = {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 53), static_cast<uint8_t>(x ^ y),
                    static_cast<uint8_t>((x * 11 + y * 7) % 256)};
  // The two corners hold the ends of the range, clear black and opaque white; w and h must be at
  // least 1.
  p.at(0, 0) = {0, 0, 0, 0};
  p.at(w - 1, h - 1) = {255, 255, 255, 255};
  return p;
}

// Writes a grey or palette file with libpng directly, the way other tools make them.
void WriteIndexedOrGrey(const std::string& path, bool palette) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // A failed assertion returns from this helper only; the calling test carries on.
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, 2, 1, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[2] = {{255, 0, 0}, {0, 0, 255}};
  // One alpha for two colours: entry 0 gets 64, and entry 1, having none, counts as opaque.
  png_byte alpha[1] = {64};
  // These tables belong to the chunks ahead of the pixel data, so they are set before
  // png_write_info.
  if (palette) {
    png_set_PLTE(png, info, colours, 2);
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  // The bytes are colour indices in a palette file and brightness in a grey one.
  png_byte row[2] = {static_cast<png_byte>(palette ? 0 : 10), static_cast<png_byte>(palette ? 1 : 200)};
  png_write_row(png, row);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}
}  // namespace

TEST_F(PngFileTest, WriteThenReadGivesTheSamePixels) {
  Picture original = Pattern(37, 21);
  ASSERT_TRUE(PngFile::Write(original, Path("pattern.png")));
  Picture back;
  // Set before reading, to show that a read replaces the size and pixels but not the scale or the
  // name, and that it raises the version.
  back.pixelsPerUnit = 32;
  back.name = "kept";
  uint64_t before = back.version();
  ASSERT_TRUE(PngFile::Read(Path("pattern.png"), back));
  ASSERT_EQ(back.width(), 37);
  ASSERT_EQ(back.height(), 21);
  EXPECT_EQ(back.pixels(), original.pixels());
  EXPECT_FLOAT_EQ(back.pixelsPerUnit, 32);
  EXPECT_EQ(back.name, "kept");
  EXPECT_GT(back.version(), before);
}

// A screen-sized drawing (wide flat areas, soft gradients, hard edges and see-through parts), the
// kind of picture screenshots are: every pixel reads back as it was written.
TEST_F(PngFileTest, AScreenSizedDrawingReadsBackExactly) {
  Picture screen(1280, 720);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      // Stays in range without wrapping: at y = 719 red is 90 + 89 = 179 and green 160 + 79 = 239.
      Rgba8 sky{static_cast<uint8_t>(90 + y / 8), static_cast<uint8_t>(160 + y / 9), 240, 255};
      const bool disc = (x - 640) * (x - 640) + (y - 360) * (y - 360) < 200 * 200;
      const bool stripe = x % 97 < 3;
      // The disc wins over the stripes, which win over the sky. Its alpha runs from 128 to 255 and
      // starts again every 128 rows.
      screen.at(x, y) = disc ? Rgba8{250, 120, static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(128 + (y & 127))}
                             : stripe ? Rgba8{60, 20, 70, 255} : sky;
    }
  ASSERT_TRUE(PngFile::Write(screen, Path("screen.png")));
  Picture back;
  ASSERT_TRUE(PngFile::Read(Path("screen.png"), back));
  ASSERT_EQ(back.width(), 1280);
  ASSERT_EQ(back.height(), 720);
  EXPECT_TRUE(back.pixels() == screen.pixels());
}

TEST_F(PngFileTest, GreyAndPaletteFilesReadAsRgba) {
  WriteIndexedOrGrey(Path("grey.png"), false);
  WriteIndexedOrGrey(Path("palette.png"), true);
  Picture grey, palette;
  ASSERT_TRUE(PngFile::Read(Path("grey.png"), grey));
  // The one grey value fills all three colour channels, and the missing alpha reads as 255.
  EXPECT_EQ(grey.at(0, 0), (Rgba8{10, 10, 10, 255}));
  EXPECT_EQ(grey.at(1, 0), (Rgba8{200, 200, 200, 255}));
  ASSERT_TRUE(PngFile::Read(Path("palette.png"), palette));
  EXPECT_EQ(palette.at(0, 0), (Rgba8{255, 0, 0, 64}));
  EXPECT_EQ(palette.at(1, 0), (Rgba8{0, 0, 255, 255}));
}

TEST_F(PngFileTest, FailuresLogAnErrorAndLeaveThePictureAlone) {
  LogCapture log;
  Picture p = Pattern(4, 4);
  EXPECT_FALSE(PngFile::Write(p, Path("no/such/folder/x.png")));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "PNG write failed for '" + Path("no/such/folder/x.png") + "': No such file or directory"));
  EXPECT_FALSE(PngFile::Write(Picture(), Path("empty.png")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG write failed for '" + Path("empty.png") + "': the picture is empty"));

  // Handed to all three failing reads below, so one comparison at the end covers them together.
  Picture kept = Pattern(3, 3);
  EXPECT_FALSE(PngFile::Read(Path("missing.png"), kept));
  std::FILE* f = std::fopen(Path("text.png").c_str(), "wb");
  std::fputs("not a picture at all", f);
  std::fclose(f);
  EXPECT_FALSE(PngFile::Read(Path("text.png"), kept));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG read failed for '" + Path("text.png") + "': not a PNG file"));
  // A real PNG cut short in the middle of its data.
  ASSERT_TRUE(PngFile::Write(Pattern(64, 64), Path("whole.png")));
  // The copy keeps a valid start, so this read gets past the signature check that stops the text
  // file and fails later.
  std::filesystem::copy_file(Path("whole.png"), Path("cut.png"));
  std::filesystem::resize_file(Path("cut.png"), std::filesystem::file_size(Path("whole.png")) / 2);
  EXPECT_FALSE(PngFile::Read(Path("cut.png"), kept));
  EXPECT_EQ(kept.pixels(), Pattern(3, 3).pixels());
  // One message each for the missing, the text and the cut file; the write failures above begin
  // differently and are not counted.
  EXPECT_EQ(CountStartingWith(log, "PNG read failed for '"), 3);
  EXPECT_EQ(CountStartingWith(log, "PNG read failed for '" + Path("cut.png") + "': "), 1);
}

namespace {
TEST_F(PngFileTest, DecodesFromMemoryAndRefusesBrokenBytesQuietly) {
  Picture original = Pattern(13, 7);
  ASSERT_TRUE(PngFile::Write(original, Path("m.png")));
  std::FILE* f = std::fopen(Path("m.png").c_str(), "rb");
  std::vector<uint8_t> bytes(1 << 16);
  // Shrinks the buffer to the bytes really read. The 64 KiB are ample for 13 x 7 pixels, which are
  // 364 bytes raw.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);

  // Starts after the file is written, so it holds only what decoding logs.
  LogCapture log;
  Picture decoded;
  ASSERT_TRUE(PngFile::Decode(bytes.data(), bytes.size(), decoded));
  EXPECT_EQ(decoded.width(), 13);
  EXPECT_EQ(decoded.pixels(), original.pixels());

  // The signature is 8 bytes long, so the second case passes as a PNG but has no header after it.
  const std::pair<const char*, size_t> broken[] = {{"cut short", bytes.size() / 2}, {"signature only", 8}, {"nothing", 0}};
  for (auto [name, size] : broken) {
    Picture kept(2, 2, {1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(PngFile::Decode(bytes.data(), size, kept, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(kept.width(), 2) << name;
  }
  // Decoded without an error text, which is optional; the failure then shows in the result alone.
  const uint8_t notPng[] = "GIF89a....";
  EXPECT_FALSE(PngFile::Decode(notPng, sizeof notPng, decoded));
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}
}  // namespace
