// The repository's design page names real places: every file and folder it quotes exists, and the
// README leads to it rather than outside the repository.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// This file is tests/game/DesignPageTest.cpp under the repository's root.
fs::path Root() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DesignPageTest, EveryQuotedPathExists) {
  const std::string page = Slurp(Root() / "docs" / "ARCHITECTURE.md");
  ASSERT_FALSE(page.empty());
  // `platform/core/Ref.h`, `content/scenes/`, `scripts/setup`: quoted paths of the repository.
  const std::regex quoted("`((?:platform|toolkit|app|shell|inventory|lab|bath|effects|content|game|tests|bench|"
                          "fuzz|scripts|cmake|docs)/[A-Za-z0-9_./]*)`");
  int checked = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), quoted); it != std::sregex_iterator(); ++it) {
    const std::string path = (*it)[1];
    if (path.find('<') != std::string::npos) continue;
    EXPECT_TRUE(fs::exists(Root() / path)) << path << " is named by docs/ARCHITECTURE.md but is not there";
    ++checked;
  }
  EXPECT_GT(checked, 30);  // the page does quote the code
  for (const char* script : {"scripts/setup", "scripts/run", "scripts/test", "scripts/fuzz-nrbf", "scripts/soak"})
    EXPECT_NE(page.find(script), std::string::npos) << script;
}

TEST(DesignPageTest, TheReadmeLeadsToIt) {
  const std::string readme = Slurp(Root() / "README.md");
  EXPECT_NE(readme.find("(docs/ARCHITECTURE.md)"), std::string::npos);
  EXPECT_EQ(readme.find("shared folder"), std::string::npos);
  EXPECT_EQ(readme.find("DESIGN.md"), std::string::npos);
}
}  // namespace
