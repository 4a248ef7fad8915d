// What the desktop reports as the device's language and culture, and where the data folders go.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "game/DeviceLocale.h"

namespace {
Environment Env(std::map<std::string, std::string> vars) {
  // The lambda holds its own copy of the map, so the pointers it hands out stay valid after Env
  // returns, for as long as the lambda itself lives.
  return [vars](const char* name) -> const char* {
    auto it = vars.find(name);
    // A missing variable gives null and one set to nothing gives "", so the tests can tell the two
    // apart.
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(DeviceLocaleTest, LocaleNamesGiveTheLanguageAndTheCulture) {
  // The codeset after the dot and the modifier after the @ are dropped, and case is evened out:
  // "ES_mx" gives es-MX. An unlisted language still keeps its culture, as "xx_YY" does, while C,
  // POSIX and the empty name count as American English.
  const std::pair<const char*, DeviceLocale> table[] = {
      {"es_MX.UTF-8", {"Spanish", "es-MX"}},   {"es_ES", {"Spanish", "es-ES"}},
      {"es", {"Spanish", "es"}},                {"en_GB.UTF-8", {"English", "en-GB"}},
      {"fr_CA.ISO-8859-1", {"French", "fr-CA"}}, {"de_DE@euro", {"German", "de-DE"}},
      {"pt_BR.utf8", {"Portuguese", "pt-BR"}}, {"it_IT", {"Italian", "it-IT"}},
      {"ru_RU.UTF-8", {"Russian", "ru-RU"}},   {"ko_KR.UTF-8", {"Korean", "ko-KR"}},
      {"fa_IR", {"Persian", "fa-IR"}},         {"eu_ES.UTF-8", {"Basque", "eu-ES"}},
      {"ca_ES.UTF-8@valencia", {"Catalan", "ca-ES"}}, {"gl_ES", {"Galician", "gl-ES"}},
      {"ja_JP.UTF-8", {"Japanese", "ja-JP"}},  {"zh_CN.GB18030", {"Chinese", "zh-CN"}},
      {"nl_NL", {"Dutch", "nl-NL"}},           {"pl_PL", {"Polish", "pl-PL"}},
      {"tr_TR", {"Turkish", "tr-TR"}},         {"ar_EG.UTF-8", {"Arabic", "ar-EG"}},
      {"quz_PE", {"Quechua", "quz-PE"}},       {"qu_BO", {"Quechua", "qu-BO"}},
      {"ES_mx", {"Spanish", "es-MX"}},         {"xx_YY", {"Unknown", "xx-YY"}},
      {"C", {"English", "en-US"}},             {"C.UTF-8", {"English", "en-US"}},
      {"POSIX", {"English", "en-US"}},         {"", {"English", "en-US"}},
  };
  for (const auto& [name, expected] : table)
    EXPECT_EQ(LocaleFromName(name), expected) << name;
}

TEST(DeviceLocaleTest, MessagesFollowLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(LocaleFromEnvironment(Env({{"LANG", "es_MX.UTF-8"}})), (DeviceLocale{"Spanish", "es-MX"}));
  EXPECT_EQ(LocaleFromEnvironment(Env({{"LANG", "es_MX.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}})),
            (DeviceLocale{"French", "fr-FR"}));
  EXPECT_EQ(LocaleFromEnvironment(Env({{"LANG", "es_MX"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "de_AT"}})),
            (DeviceLocale{"German", "de-AT"}));
  // An empty variable counts as not set.
  EXPECT_EQ(LocaleFromEnvironment(Env({{"LANG", "ko_KR"}, {"LC_ALL", ""}})), (DeviceLocale{"Korean", "ko-KR"}));
  // With no variable set the result is the same as for the C locale.
  EXPECT_EQ(LocaleFromEnvironment(Env({})), (DeviceLocale{"English", "en-US"}));
  EXPECT_EQ(LocaleFromEnvironment(Env({{"LANG", "C.UTF-8"}})), (DeviceLocale{"English", "en-US"}));
}

TEST(DeviceLocaleTest, LanguageNamesOfCodes) {
  EXPECT_EQ(LanguageName("es"), "Spanish");
  // Codes match in either case.
  EXPECT_EQ(LanguageName("EU"), "Basque");
  EXPECT_EQ(LanguageName("quz"), "Quechua");
  EXPECT_EQ(LanguageName("nb"), "Norwegian");
  EXPECT_EQ(LanguageName(""), "Unknown");
  EXPECT_EQ(LanguageName("klingon"), "Unknown");
}

TEST(DeviceLocaleTest, DataFoldersFollowTheXdgBaseDirectories) {
  EXPECT_EQ(DefaultDataFolders(Env({{"HOME", "/home/kid"}})),
            (DataFolders{"/home/kid/.local/share/flumbits", "/home/kid/.cache/flumbits"}));
  // An absolute XDG path replaces the whole HOME part, so only the program's own folder name is
  // added to it.
  EXPECT_EQ(DefaultDataFolders(Env({{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/c"}})),
            (DataFolders{"/x/data/flumbits", "/x/c/flumbits"}));
  // Relative or empty XDG paths are not to be used.
  EXPECT_EQ(DefaultDataFolders(Env({{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CACHE_HOME", ""}})),
            (DataFolders{"/h/.local/share/flumbits", "/h/.cache/flumbits"}));
  // Without HOME (or with one that is not absolute) the password database names the home folder;
  // without either, the folders that need a home are empty, never relative to the working folder.
  const HomeLookup passwd = [] { return std::string("/var/kid"); }, none = [] { return std::string(); };
  for (const auto& env : {Env({}), Env({{"HOME", ""}}), Env({{"HOME", "."}}), Env({{"HOME", "rel/home"}})}) {
    EXPECT_EQ(DefaultDataFolders(env, passwd),
              (DataFolders{"/var/kid/.local/share/flumbits", "/var/kid/.cache/flumbits"}));
    EXPECT_EQ(DefaultDataFolders(env, none), (DataFolders{"", ""}));
  }
  // Each folder is settled by itself: the data folder needs no home here, while the cache folder
  // does and stays empty.
  EXPECT_EQ(DefaultDataFolders(Env({{"XDG_DATA_HOME", "/x/data"}}), none), (DataFolders{"/x/data/flumbits", ""}));
  // An absolute HOME wins over the password database, so /var/kid does not appear.
  EXPECT_EQ(DefaultDataFolders(Env({{"HOME", "/h"}}), passwd),
            (DataFolders{"/h/.local/share/flumbits", "/h/.cache/flumbits"}));
}

TEST(DeviceLocaleTest, ThePasswordDatabaseNamesTheHomeOfThisUser) {
  const std::string home = PasswordDatabaseHome();
  // Every account of this machine that runs the tests has one (root's is /root).
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(home[0], '/');
  // Only root's home is known beforehand; for other users the test settles for an absolute path.
  if (::getuid() == 0) {
    EXPECT_EQ(home, "/root");
  }
}
}  // namespace
