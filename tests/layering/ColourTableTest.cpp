// The bath's colours are one enumeration (bath/BathItemColor.h) and one table
// (content/bath/BathColours): no other file declares an enumeration of the bath's colours, and the
// files that deal in colours count them from the table, never with a number of their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kRoot = FLUMBITS_SOURCE_DIR;
// The tests folder is left out, so the sample enumerations written in this file are not taken for
// a second one.
const char* const kSourceFolders[] = {"platform", "toolkit", "app", "shell", "inventory", "lab", "bath", "effects", "content", "game"};
const char* const kTheEnumeration = "bath/BathItemColor.h";

// A file that can't be opened reads as empty text and so declares nothing.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes folders and single files alike, relative to kRoot. A name that doesn't exist is skipped
// without a word, which is why both tests that scan the tree also demand a minimum number of
// files.
std::vector<fs::path> Sources(const std::vector<std::string>& folders) {
  std::vector<fs::path> out;
  for (const std::string& f : folders) {
    const fs::path folder = kRoot / f;
    if (fs::is_regular_file(folder)) {
      out.push_back(folder);
      continue;
    }
    if (!fs::exists(folder)) continue;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
      const std::string ext = item.path().extension().string();
      if (item.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(item.path());
    }
  }
  return out;
}

// The enumerations a source declares whose members name at least three of the bath's colours.
std::vector<std::string> ColourEnumerations(const std::string& text) {
  // The name may be empty, and [^{;]* lets an underlying type such as ": int" pass but stops at a
  // semicolon, so a forward declaration doesn't reach into the next pair of braces.
  static const std::regex enumeration(R"(enum\s+(?:class\s+|struct\s+)?(\w*)[^{;]*\{([^}]*)\})");
  // Whole words only, in capitals or capitalised: kBlue or BLUE_SALT does not count.
  static const std::regex colour(R"(\b(BLUE|GLITTER|GREEN|ICE|ORANGE|RAINBOW|RED|ROSE|SLIME|VIOLET|YELLOW|Blue|Glitter|Green|Ice|Orange|Rainbow|Red|Rose|Slime|Violet|Yellow)\b)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), enumeration); it != std::sregex_iterator(); ++it) {
    const std::string members = (*it)[2];
    const auto n = std::distance(std::sregex_iterator(members.begin(), members.end(), colour), std::sregex_iterator());
    // Three is the threshold because words such as Ice or Slime also turn up in enumerations that
    // have nothing to do with the bath.
    if (n >= 3) found.push_back((*it)[1]);
  }
  return found;
}

// A number of colours written out: an array, a loop bound or a size of twelve.
bool CountsColours(const std::string& line) {
  // Each alternative is a way of writing a count, not just the number: "c < 12" matches, "rng(12)"
  // does not, and the word boundary keeps "i < 120" out.
  static const std::regex twelve(R"((<\s*12\b|\[\s*12\s*\]|,\s*12\s*>|\b12u\b|==\s*12\b|kColorCount))");
  return std::regex_search(line, twelve);
}
}  // namespace

TEST(ColourTable, TheCheckFindsAColourEnumerationAndAColourCount) {
  EXPECT_EQ(ColourEnumerations("enum class Hue { Blue, Red, Green, Yellow };").size(), 1u);
  // Exactly three colours, spread over two lines and behind an underlying type: the smallest case
  // that must be found.
  EXPECT_EQ(ColourEnumerations("enum class BathSalt : int {\n DEFAULT = 0, BLUE = 1, GLITTER = 2, GREEN = 3 };").size(), 1u);
  EXPECT_TRUE(ColourEnumerations("enum class Look { Plain, Hidden, Snow, Slime };").empty());  // one colour word
  EXPECT_TRUE(ColourEnumerations("enum Order { kBack = -100, kFront = 10 };").empty());
  for (const char* counted : {"for (int c = 0; c < 12; ++c) {", "std::array<PicturePtr, 12> pictures;",
                              "PicturePtr pictures[12];", "ASSERT_EQ(size, 12u);", "static constexpr int kColorCount = 12;"})
    EXPECT_TRUE(CountsColours(counted)) << counted;
  for (const char* fine : {"for (int i = 0; i < kWaterBubbles; ++i)", "KitRandom rng(12);", "{12, 30}", "i < 120"})
    EXPECT_FALSE(CountsColours(fine)) << fine;
}

TEST(ColourTable, OneColourEnumerationInTheWholeCode) {
  std::vector<std::string> others;
  int files = 0;
  for (const fs::path& p : Sources({std::begin(kSourceFolders), std::end(kSourceFolders)})) {
    ++files;
    // Written with forward slashes on every platform, so that it compares equal to
    // kTheEnumeration.
    const std::string rel = fs::relative(p, kRoot).generic_string();
    for (const std::string& name : ColourEnumerations(Read(p)))
      if (rel != kTheEnumeration) others.push_back(rel + ": enum " + name);
  }
  // A scan that found no sources would otherwise pass, having met no second enumeration.
  EXPECT_GT(files, 100) << "the source tree was not found under " << kRoot;
  // The loop above excuses everything in this header, so its single enumeration is checked on its
  // own; this also shows that the pattern still recognises the real one.
  EXPECT_EQ(ColourEnumerations(Read(kRoot / kTheEnumeration)).size(), 1u);
  std::string all;
  for (const std::string& o : others) all += "\n  " + o;
  EXPECT_TRUE(others.empty()) << "a second enumeration of the bath's colours:" << all;
}

TEST(ColourTable, TheFilesOfTheBathsColoursCountThemFromTheTable) {
  // The bath's colour bookkeeping, the showers, the bath's content, the items and the bath scene, and
  // their tests.
  const std::vector<std::string> colourFiles = {
      "bath/BathManager.h", "bath/BathManager.cpp", "bath/ShowerManager.h", "bath/ShowerManager.cpp",
      "content/bath", "content/items", "content/effects/ShowRegistry.cpp", "content/scenes/WashingScene.cpp",
      "tests/bath/BathManagerTest.cpp", "tests/bath/WashingContentTest.cpp", "tests/inventory/BathingItemsTest.cpp"};
  std::vector<std::string> counted;
  int files = 0;
  // This test file is not in the list, so its own samples with a twelve are not reported.
  for (const fs::path& p : Sources(colourFiles)) {
    ++files;
    std::ifstream in(p);
    std::string line;
    // Read line by line so that the message can name file and line; the numbers start at 1, as in
    // an editor.
    for (int number = 1; std::getline(in, line); ++number)
      if (CountsColours(line)) counted.push_back(fs::relative(p, kRoot).generic_string() + ":" + std::to_string(number) + ": " + line);
  }
  // Nine entries name single files, so passing ten takes sources from the folders as well.
  EXPECT_GT(files, 10);
  std::string all;
  for (const std::string& c : counted) all += "\n  " + c;
  EXPECT_TRUE(counted.empty()) << "the colours counted with a number of their own:" << all;
}
