/*
 * Checks how the player's profile is loaded, changed, saved and erased through the static calls of
 * ManagerUser. Tests set a device language or plant bytes in the save file, call DataLoad, then
 * compare the profile in memory, the file decoded with UserRecord, and the log lines. DataLoad
 * comes first because the later calls work on the shared UserInfo it fills. A save that cannot be
 * decoded is moved aside under a free name or, when none is free, left in place with saving held.
 */
#include "ProfileFixture.h"
#include "app/UserRecord.h"
#include "platform/nrbf/ByteWriter.h"
#include "platform/nrbf/Writer.h"

namespace {
struct LanguageCase {
  const char* language;
  const char* culture;
  const char* expected;
};

// The rows pin the order of the decision. A name such as English wins over the culture, so es-MX
// still gives en. Spanish is split by culture: es-MX gives la, es-ES gives es. For Italian or
// Unknown the culture can decide, as gl-ES gives es and quz-PE gives la; failing that the result
// is en. Case matters: es-mx misses la and GL-ES misses es.
const LanguageCase kLanguageCases[] = {
    {"English", "es-MX", "en"},   {"English", "", "en"},        {"French", "fr-FR", "fr"},
    {"German", "de-AT", "de"},    {"Portuguese", "pt-BR", "pt"}, {"Basque", "eu-ES", "es"},
    {"Catalan", "ca-ES", "es"},   {"Spanish", "es-MX", "la"},   {"Spanish", "es-AR", "la"},
    {"Spanish", "es-US", "la"},   {"Spanish", "es-VE", "la"},   {"Spanish", "es-ES", "es"},
    {"Spanish", "es", "es"},      {"Spanish", "", "es"},        {"Spanish", "es-mx", "es"},
    {"Spanish", "es-419", "es"},  {"Russian", "ru-RU", "en"},   {"Korean", "ko-KR", "en"},
    {"Persian", "fa-IR", "en"},   {"Italian", "gl-ES", "es"},   {"Italian", "gl", "es"},
    {"Italian", "quz-PE", "la"},  {"Unknown", "quz-BO", "la"},  {"Unknown", "quz-EC", "la"},
    {"Italian", "it-IT", "en"},   {"Italian", "", "en"},        {"Galician", "GL-ES", "en"},
};
}  // namespace

TEST_F(ProfileTest, UserLanguageFromDeviceSettings) {
  for (const auto& c : kLanguageCases) {
    Platform::SetDeviceLanguage(c.language, c.culture);
    log.Clear();
    EXPECT_EQ(ManagerUser::GetUserLanguage(), c.expected) << c.language << " / " << c.culture;
    EXPECT_EQ(log.texts(), (std::vector<std::string>{std::string("Final language: ") + c.expected}));
  }
}

TEST_F(ProfileTest, FirstRunCreatesAndSavesAtOnce) {
  Platform::SetDeviceLanguage("Spanish", "es-MX");
  auto user = ManagerUser::DataLoad();
  ASSERT_TRUE(user);
  EXPECT_EQ(user, ManagerUser::UserInfo);
  EXPECT_EQ(user->Language, "la");
  EXPECT_TRUE(user->FirstTime);
  EXPECT_EQ(log.texts(LogLevel::Info),
            (std::vector<std::string>{"Final language: la", "First Time User plays", "LANGUAGE: la"}));
  ASSERT_TRUE(std::filesystem::exists(saveFile()));
  User stored;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), stored, error)) << error;
  // FirstTime is still true in both: the first run stores the flag as it stands in memory.
  EXPECT_EQ(stored, *user);
}

TEST_F(ProfileTest, SecondRunReadsFirstTimeFalseAndRoundTrips) {
  Platform::SetDeviceLanguage("German", "de-DE");
  ManagerUser::DataLoad();
  ManagerUser::UserInfo->coins = 42;
  ManagerUser::DataSave();
  log.Clear();
  Platform::SetDeviceLanguage("French", "fr-FR");  // not consulted again
  // The stored German code wins over the device's French, and FirstTime turns false in memory
  // without a write.
  auto second = ManagerUser::DataLoad();
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"User has already played", "LANGUAGE: de"}));
  EXPECT_FALSE(second->FirstTime);
  EXPECT_EQ(second->coins, 42);
  // The file still says true until the next save.
  User onDisk;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_TRUE(onDisk.FirstTime);
  // DataSave writes the whole record, so this save carries the cleared FirstTime to disk along
  // with Muted.
  second->Muted = true;
  ManagerUser::DataSave();
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_FALSE(onDisk.FirstTime);
  EXPECT_TRUE(onDisk.Muted);
}

TEST_F(ProfileTest, ChangeLanguageOnlyToListedCodes) {
  ManagerUser::DataLoad();
  auto before = ReadSave();
  log.Clear();
  ManagerUser::ChangeLanguage("it");
  EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"Language not found!"}));
  EXPECT_EQ(ManagerUser::UserInfo->Language, "en");
  ManagerUser::ChangeLanguage("EN");  // case-sensitive
  // Byte equality covers both refused calls: neither one changed the file.
  EXPECT_EQ(ReadSave(), before);
  log.Clear();
  // An accepted code is saved by ChangeLanguage itself; no DataSave follows here.
  ManagerUser::ChangeLanguage("ko");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Changing language from en to ko."}));
  User onDisk;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_EQ(onDisk.Language, "ko");
}

TEST_F(ProfileTest, PrintUserInfoAndErase) {
  ManagerUser::DataLoad();
  log.Clear();
  ManagerUser::PrintUserInfo();
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Language: en", "FirstTime: True", "Muted: False",
                                                   "Advertisement: True"}));
  // Erasing removes only the file. UserInfo stays in memory, which is why its language can still
  // be read at the end.
  ManagerUser::DataErase();
  EXPECT_FALSE(std::filesystem::exists(saveFile()));
  log.Clear();
  ManagerUser::DataErase();  // nothing there: nothing happens, nothing is said
  EXPECT_TRUE(log.messages().empty());
  EXPECT_EQ(ManagerUser::UserInfo->Language, "en");
}

TEST_F(ProfileTest, NullLanguageSurvivesARoundTrip) {
  User u;
  // An absent language must stay absent: DataLoad does not fill it in from the device, and
  // DataSave does not turn it into an empty string.
  u.Language.reset();
  WriteSave(UserRecord::Serialize(u));
  auto loaded = ManagerUser::DataLoad();
  EXPECT_FALSE(loaded->Language.has_value());
  ManagerUser::DataSave();
  User back;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), back, error));
  EXPECT_FALSE(back.Language.has_value());
}

namespace {
std::vector<uint8_t> ValidStream() {
  User u;
  u.Language = "fr";
  u.coins = 7;
  return UserRecord::Serialize(u);
}

std::vector<uint8_t> ForeignClass() {
  nrbf::ClassRecord r;
  r.className = "Settings";
  r.libraryName = "Other";
  r.members = {{"Language", nrbf::Value("fr")}};
  return nrbf::Write(r);
}

// Names and class are right; only FirstTime is off, an int32 of 1 where a bool is expected, and it
// must not be converted.
std::vector<uint8_t> WrongMemberType() {
  nrbf::ClassRecord r;
  r.className = "User";
  r.libraryName = "X";
  r.members = {{"Language", nrbf::Value("fr")}, {"FirstTime", nrbf::Value(int32_t{1})},
               {"Muted", nrbf::Value(false)},   {"Advertisement", nrbf::Value(false)},
               {"coins", nrbf::Value(int32_t{3})}};
  return nrbf::Write(r);
}

std::vector<uint8_t> StringPastEnd() {
  auto s = ValidStream();
  // The first string of the stream is the library name, right after the 17-byte header and the
  // library record's type and id: claim a length far past the end.
  s[17 + 1 + 4] = 0x7F;
  s.resize(40);
  return s;
}

// A header and the start of a User class that announces 2147483647 members and then ends. A reader
// that reserved room by that count before checking it would ask for gigabytes.
std::vector<uint8_t> HugeMemberCount() {
  nrbf::ByteWriter w;
  w.WriteRecordType(nrbf::RecordType::SerializedStreamHeader);
  w.WriteInt32(1);
  w.WriteInt32(-1);
  w.WriteInt32(1);
  w.WriteInt32(0);
  w.WriteRecordType(nrbf::RecordType::ClassWithMembersAndTypes);
  w.WriteInt32(1);
  w.WriteString("User");
  w.WriteInt32(0x7FFFFFFF);
  return w.Take();
}

struct DamagedCase {
  const char* name;
  std::vector<uint8_t> bytes;
};
}  // namespace

TEST_F(ProfileTest, DamagedSaveIsKeptAsideAndGameStartsOver) {
  std::vector<DamagedCase> cases = {
      {"empty", {}},
      {"wrong header", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
      {"text file", {'h', 'e', 'l', 'l', 'o', '\n'}},
      {"foreign class", ForeignClass()},
      {"wrong member type", WrongMemberType()},
      {"string length past the end", StringPastEnd()},
      {"huge member count", HugeMemberCount()},
  };
  // Truncated at every byte: each prefix is a damaged file.
  auto valid = ValidStream();
  // Starts at 1 because the empty file has its own case, and stops one byte short of the full
  // stream, which would load.
  for (size_t n = 1; n < valid.size(); ++n)
    cases.push_back({"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<long>(n))});

  // The valid stream says fr, so the pt expected below can only come from the device: nothing of a
  // half-read record may reach the new profile.
  Platform::SetDeviceLanguage("Portuguese", "pt-PT");
  for (auto& c : cases) {
    std::error_code ec;
    // Clears the copy kept for the previous case; otherwise .damaged would be taken and these
    // bytes would go to .damaged.1.
    std::filesystem::remove_all(dir / "Saves", ec);
    WriteSave(c.bytes);
    log.Clear();
    auto user = ManagerUser::DataLoad();
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->FirstTime);
    EXPECT_EQ(user->Language, "pt");
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    // The damaged bytes are kept beside the save, untouched.
    auto kept = saveFile();
    kept += ".damaged";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept, std::ios::binary);
    std::vector<uint8_t> keptBytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(keptBytes, c.bytes);
    // And a fresh profile has been saved in its place.
    User stored;
    std::string error;
    EXPECT_TRUE(UserRecord::Deserialize(ReadSave(), stored, error)) << error;
  }
}

TEST_F(ProfileTest, EarlierDamagedCopiesAreNeverOverwritten) {
  for (int i = 0; i < 3; ++i) {
    // Each one-byte save is damaged. DataLoad moves it aside and saves a fresh profile, which the
    // next pass overwrites, so passes 0, 1 and 2 fill .damaged, .damaged.1 and .damaged.2.
    WriteSave({static_cast<uint8_t>(i)});
    ManagerUser::DataLoad();
  }
  auto base = saveFile().string();
  EXPECT_TRUE(std::filesystem::exists(base + ".damaged"));
  EXPECT_TRUE(std::filesystem::exists(base + ".damaged.1"));
  EXPECT_TRUE(std::filesystem::exists(base + ".damaged.2"));
}

TEST_F(ProfileTest, AdvertisementIsReadAsStored) {
  User u;
  u.Advertisement = true;
  u.FirstTime = false;
  WriteSave(UserRecord::Serialize(u));
  EXPECT_TRUE(ManagerUser::DataLoad()->Advertisement);
}

TEST_F(ProfileTest, WhenEveryDamagedNameIsTakenTheSaveStaysWhereItIs) {
  auto base = saveFile().string();
  std::filesystem::create_directories(saveFile().parent_path());
  std::ofstream(base + ".damaged") << "first";
  // Together with .damaged this takes all 1000 names, the last being .damaged.999.
  for (int n = 1; n < 1000; ++n) std::ofstream(base + ".damaged." + std::to_string(n)) << "copy " << n;
  WriteSave({0x42});
  auto user = ManagerUser::DataLoad();
  ASSERT_TRUE(user);
  EXPECT_TRUE(user->FirstTime);
  // No earlier copy is replaced, and the unreadable save is neither moved nor written over.
  std::ifstream last(base + ".damaged.999");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), "copy 999");
  EXPECT_EQ(ReadSave(), (std::vector<uint8_t>{0x42}));
  ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
  // Nor does any later save of this run write over it: a language change, a coin change.
  EXPECT_TRUE(ManagerUser::SavesHeld());
  ManagerUser::ChangeLanguage("ko");
  user->coins = 7;
  ManagerUser::DataSave();
  // Holding saves stops only the write; the change itself takes effect in memory.
  EXPECT_EQ(user->Language, "ko");
  EXPECT_EQ(ReadSave(), (std::vector<uint8_t>{0x42}));
  EXPECT_EQ(log.Count("The profile is not saved: the save file that could not be read is left as it is for this run"), 2);
  // Frees only the last name, so the next load must get past the 999 still taken.
  std::filesystem::remove(base + ".damaged.999");
  // The next run, once a name is free, moves it aside and saves again.
  ManagerUser::DataLoad();
  EXPECT_FALSE(ManagerUser::SavesHeld());
  std::ifstream moved(base + ".damaged.999", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "\x42");
  User stored;
  std::string error;
  EXPECT_TRUE(UserRecord::Deserialize(ReadSave(), stored, error)) << error;
}
