// Pictures kept between runs: a drawing made again with the same calls is read back with the very
// same pixels and is not painted; any change to a shape, a paint, a style, the canvas state or a
// layer draws it afresh; damaged entries are drawn again; without a cache folder nothing is kept.
// Pictures get their pixels (painted or read back) when first used.
#include "content/kit/CacheEntry.h"
#include "content/kit/picture/PictureStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/kit/picture/PictureCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace {
namespace fs = std::filesystem;

// A small picture with every kind of call.
Picture Drawing(const std::function<void(PictureCanvas&)>& change = {}) {
  PictureCanvas layer(40, 30);
  layer.Fill(Shape::Circle({20, 15}, 9), Paint::Linear({0, 0}, {40, 30}, Color(1, 0.5f, 0, 1), Color(0, 0, 1, 1)));
  PictureCanvas c(64, 48);
  c.Translate({2, 1});
  c.Draw(Shape::RoundedRect({30, 24}, {40, 30}, 8),
         {.fill = Paint(Color(0.9f, 0.3f, 0.6f, 1)), .outline = Color(0.2f, 0.1f, 0.3f, 1), .outlineWidth = 3,
          .shadow = Shadow{}});
  c.Save();
  c.Rotate(20, {30, 24});
  c.SetOpacity(0.7f);
  c.DrawCanvas(layer);
  c.Restore();
  if (change) change(c);
  c.Stroke(Shape::Star({40, 20}, 5, 10, 5), 2, Paint(Color(1, 1, 0, 1)));
  Picture p = c.ToPicture(100, {0.5f, 0.5f}, "test");
  c.Fill(Shape::Circle({5, 5}, 5), Paint(Color(1, 1, 1, 1)));  // after the picture was taken: not in it
  EXPECT_FALSE(p.pixelsMade());  // painted (or read back) only when first used
  p.pixels();
  return p;
}

class PictureStoreTest : public ::testing::Test {
 protected:
  Engine engine;
  fs::path folder = fs::temp_directory_path() / ("flumbits-store-" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(folder);
    Platform::SetDataPaths((folder / "data").string(), (folder / "cache").string());
  }
  void TearDown() override { fs::remove_all(folder); }
  static bool Same(const Picture& a, const Picture& b) { return a.width() == b.width() && a.pixels() == b.pixels(); }
};

TEST_F(PictureStoreTest, TheSameDrawingIsReadBackWithTheSamePixels) {
  const auto before = PictureStore::counts();
  const Picture first = Drawing();
  EXPECT_EQ(PictureStore::counts().missed, before.missed + 1);
  EXPECT_EQ(PictureStore::counts().kept, before.kept + 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(CacheEntry::Folder((folder / "cache").string(), "pictures")), fs::directory_iterator{}), 1);

  const Picture second = Drawing();
  EXPECT_EQ(PictureStore::counts().found, before.found + 1);
  EXPECT_TRUE(Same(first, second));
  EXPECT_EQ(second.name, "test");
  EXPECT_FLOAT_EQ(second.pixelsPerUnit, 100);
  // The canvas read back is still a canvas: reading a pixel paints it, with the same result.
  PictureCanvas c(8, 8);
  c.Fill(Shape::Circle({4, 4}, 3), Paint(Color(0, 1, 0, 1)));
  const Picture kept = c.ToPicture();
  const Picture again = [] {
    PictureCanvas d(8, 8);
    d.Fill(Shape::Circle({4, 4}, 3), Paint(Color(0, 1, 0, 1)));
    EXPECT_NEAR(d.PixelAt(4, 4).g, 1, 1e-6);
    return d.ToPicture();
  }();
  EXPECT_TRUE(Same(kept, again));
}

TEST_F(PictureStoreTest, AnyChangeDrawsAfresh) {
  const Picture plain = Drawing();
  struct Row {
    const char* what;
    std::function<void(PictureCanvas&)> change;
  };
  const Row rows[] = {
      {"one more shape", [](PictureCanvas& c) { c.Fill(Shape::Circle({10, 10}, 4), Paint(Color(0, 0, 0, 1))); }},
      {"that shape a pixel further", [](PictureCanvas& c) { c.Fill(Shape::Circle({11, 10}, 4), Paint(Color(0, 0, 0, 1))); }},
      {"another colour", [](PictureCanvas& c) { c.Fill(Shape::Circle({11, 10}, 4), Paint(Color(0, 0, 0.01f, 1))); }},
      {"a gradient", [](PictureCanvas& c) {
         c.Fill(Shape::Circle({11, 10}, 4), Paint::Radial({11, 10}, 4, Color(0, 0, 0, 1), Color(1, 1, 1, 1)));
       }},
      {"a turned canvas", [](PictureCanvas& c) { c.Rotate(1); }},
      {"an opacity", [](PictureCanvas& c) { c.SetOpacity(0.99f); }},
      {"a shadow", [](PictureCanvas& c) { c.DropShadow(Shadow{{0, 2}, 4, Color(0, 0, 0, 0.3f)}); }},
      {"a cleared canvas", [](PictureCanvas& c) { c.Clear(Color(1, 1, 1, 1)); }},
  };
  std::vector<Picture> seen = {plain};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto before = PictureStore::counts();
    const Picture p = Drawing(row.change);
    EXPECT_EQ(PictureStore::counts().found, before.found);
    EXPECT_EQ(PictureStore::counts().missed, before.missed + 1);
    for (const Picture& other : seen) EXPECT_FALSE(Same(p, other));
    seen.push_back(p);
  }
}

TEST_F(PictureStoreTest, ALayerIsTakenAsItWasWhenDrawn) {
  PictureCanvas layer(10, 10);
  layer.Fill(Shape::Circle({5, 5}, 4), Paint(Color(1, 0, 0, 1)));
  PictureCanvas c(10, 10);
  c.DrawCanvas(layer);
  layer.Clear(Color(0, 0, 1, 1));  // after the layer was drawn: not seen
  EXPECT_NEAR(c.PixelAt(5, 5).r, 1, 1e-3);
  EXPECT_NEAR(c.PixelAt(0, 0).a, 0, 1e-3);
  EXPECT_NEAR(layer.PixelAt(5, 5).b, 1, 1e-3);
}

TEST_F(PictureStoreTest, DamagedEntriesAreDrawnAgain) {
  const Picture first = Drawing();
  for (const auto& entry : fs::directory_iterator(CacheEntry::Folder((folder / "cache").string(), "pictures")))
    fs::resize_file(entry.path(), fs::file_size(entry.path()) / 2);
  const auto before = PictureStore::counts();
  const Picture second = Drawing();
  EXPECT_EQ(PictureStore::counts().found, before.found);
  EXPECT_TRUE(Same(first, second));
  const Picture third = Drawing();  // kept whole again
  EXPECT_EQ(PictureStore::counts().found, before.found + 1);
  EXPECT_TRUE(Same(first, third));
}

// Bytes flipped in the middle of an entry's pixels (its size and length intact) are caught by the
// entry's checksum: the picture is drawn again, right, and the entry written again whole.
TEST_F(PictureStoreTest, FlippedBytesInsideAnEntryAreCaughtAndTheEntryWrittenAgain) {
  const Picture first = Drawing();
  fs::path entry;
  for (const auto& e : fs::directory_iterator(CacheEntry::Folder((folder / "cache").string(), "pictures"))) entry = e.path();
  ASSERT_FALSE(entry.empty());
  const auto whole = fs::file_size(entry);
  {
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(whole / 2));
    f.write("\x55\xAA\x55\xAA", 4);
  }
  const auto before = PictureStore::counts();
  const Picture second = Drawing();
  EXPECT_EQ(PictureStore::counts().found, before.found);
  EXPECT_EQ(PictureStore::counts().kept, before.kept + 1);
  EXPECT_TRUE(Same(first, second));
  EXPECT_EQ(fs::file_size(entry), whole);
  const Picture third = Drawing();  // read back, whole again
  EXPECT_EQ(PictureStore::counts().found, before.found + 1);
  EXPECT_TRUE(Same(first, third));
}

TEST_F(PictureStoreTest, WithoutACacheFolderNothingIsKept) {
  Platform::SetDataPaths((folder / "data").string(), "");
  const auto before = PictureStore::counts();
  Drawing();
  Drawing();
  EXPECT_EQ(PictureStore::counts().found, before.found);
  EXPECT_EQ(PictureStore::counts().kept, before.kept);
  EXPECT_FALSE(fs::exists(folder / "cache"));
}
}  // namespace
