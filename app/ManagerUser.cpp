/*
 * Keeps one profile in memory and mirrors it to one save file. DataLoad comes first: it builds the
 * profile, reads the file and sorts what it finds into good, missing, damaged or out of reach.
 * That result also decides, through savesHeld_, whether DataSave may write for the rest of the
 * run. Until a profile exists, saving, printing and changing the language have no effect on
 * anything stored.
 */
#include "app/ManagerUser.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/BuildSettings.h"
#include "app/UserRecord.h"
#include "platform/base/Log.h"
#include "platform/core/Platform.h"
#include "platform/files/Files.h"
#include "platform/nrbf/Reader.h"

std::shared_ptr<User> ManagerUser::UserInfo;
bool ManagerUser::savesHeld_ = false;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Moves an unreadable save aside under a name that says so, never over an earlier copy.
std::string KeepDamagedCopy(const std::string& file) {
  std::string target = file + ".damaged";
  // With ".damaged" and ".damaged.1" taken this stops at ".damaged.2"; the last name tried is
  // ".damaged.999".
  for (int n = 1; Files::FileExists(target) && n < 1000; ++n) target = file + ".damaged." + std::to_string(n);
  // Every name taken: the rename would replace the last copy.
  if (Files::FileExists(target)) return std::string();
  // With an error code the rename reports failure instead of throwing; the empty result tells
  // DataLoad that the file could not be moved.
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  return ec ? std::string() : target;
}
}  // namespace

std::string ManagerUser::SaveFolder() { return Files::PathCombine(Platform::persistentDataPath(), "Saves"); }

std::string ManagerUser::SaveFile() {
  return Files::PathCombine(SaveFolder(), "UserInfo_" + std::string(BuildSettings::GameName) + ".binary");
}

std::shared_ptr<User> ManagerUser::DataLoad() {
  // A fresh profile is set first, so every path below returns a usable one, whatever the file
  // holds.
  UserInfo = std::make_shared<User>();
  savesHeld_ = false;
  const std::string folder = SaveFolder();
  const std::string file = SaveFile();
  if (!Files::DirectoryExists(folder)) Files::CreateDirectory(folder);
  Files::RemoveLeftoverTemporaries(file);

  // Never more than a save can hold is read: a huge file, a FIFO or a device costs nothing.
  Files::FileContent content = Files::ReadRegularFile(file, nrbf::kMaxStreamSize);
  bool firstRun = true;
  if (content.outcome != Files::ReadOutcome::Missing) {
    Log::Info("User has already played");
    // Tested before the damage branch, because that one moves the file.
    if (content.outcome == Files::ReadOutcome::NotRegularFile || content.outcome == Files::ReadOutcome::Failed) {
      // Not damage: the file may be whole and only out of reach for now. It stays as it is.
      savesHeld_ = true;
      Log::Error("The save file could not be read (" + content.error +
                 "); this run plays with a new profile and leaves the file as it is");
      UserInfo->Language = GetUserLanguage();
      Log::Info("LANGUAGE: " + UserInfo->language());
      return UserInfo;
    }
    std::string error = content.error;
    // Decoded into a separate object, so a record that fails halfway leaves the fresh profile
    // untouched.
    User stored;
    if (content.outcome == Files::ReadOutcome::Read && UserRecord::Deserialize(content.bytes, stored, error)) {
      *UserInfo = stored;
      // The first run saves the profile with FirstTime set to true, so it has to be cleared on the
      // next load.
      UserInfo->FirstTime = false;
      firstRun = false;
    } else {
      std::string kept = KeepDamagedCopy(file);
      if (kept.empty()) {
        // The unreadable file could not be given another name. Holding saves and returning here
        // keeps the first-run save below from replacing it.
        savesHeld_ = true;
        Log::Error("The save file could not be read (" + error +
                   ") and could not be moved aside; starting with a new profile that is not saved over it");
        UserInfo->Language = GetUserLanguage();
        Log::Info("LANGUAGE: " + UserInfo->language());
        return UserInfo;
      }
      Log::Error("The save file could not be read (" + error + "); it was kept as " + kept +
                 " and the game starts with a new profile");
    }
  }
  // Reached with no save file or with a damaged one moved aside. Saving at once lets the next
  // start find a file.
  if (firstRun) {
    UserInfo->Language = GetUserLanguage();
    Log::Info("First Time User plays");
    UserInfo->FirstTime = true;
    DataSave();
  }
  Log::Info("LANGUAGE: " + UserInfo->language());
  return UserInfo;
}

void ManagerUser::DataSave() {
  if (!UserInfo) return;
  if (savesHeld_) {
    Log::Warning("The profile is not saved: the save file that could not be read is left as it is for this run");
    return;
  }
  Files::WriteAllBytes(SaveFile(), UserRecord::Serialize(*UserInfo));
}

void ManagerUser::DataErase() {
  const std::string file = SaveFile();
  if (Files::DirectoryExists(SaveFolder()) && Files::FileExists(file)) Files::DeleteFile(file);
}

void ManagerUser::ChangeLanguage(const std::string& lang) {
  auto& list = BuildSettings::Languages;
  // The match is exact: "EN" is refused although "en" is listed.
  if (std::find(list.begin(), list.end(), lang) == list.end()) {
    Log::Error("Language not found!");
    return;
  }
  if (!UserInfo) return;
  Log::Info("Changing language from " + UserInfo->language() + " to " + lang + ".");
  UserInfo->Language = lang;
  DataSave();
}

std::string ManagerUser::GetUserLanguage() {
  static const std::array<const char*, 19> latinAmerica = {"es-AR", "es-BO", "es-CL", "es-CO", "es-CR",
                                                           "es-DO", "es-EC", "es-GT", "es-HN", "es-MX",
                                                           "es-NI", "es-PA", "es-PE", "es-PR", "es-PY",
                                                           "es-SV", "es-US", "es-UY", "es-VE"};
  const std::string& language = Platform::systemLanguage();
  const std::string& culture = Platform::cultureName();
  std::string result;
  // The system language decides first; the culture only splits Spanish and catches some languages
  // not named here. "Spanish" with "es-MX" gives "la", with "es-ES" it gives "es"; otherwise a
  // culture of "gl" gives "es" and "quz-PE" gives "la". Everything else falls back to "en".
  if (language == "English") result = "en";
  else if (language == "French") result = "fr";
  else if (language == "German") result = "de";
  else if (language == "Portuguese") result = "pt";
  else if (language == "Basque" || language == "Catalan") result = "es";
  else if (language == "Spanish")
    result = std::find(latinAmerica.begin(), latinAmerica.end(), culture) != latinAmerica.end() ? "la" : "es";
  else if (culture == "gl" || culture == "gl-ES") result = "es";
  else if (culture == "quz-BO" || culture == "quz-EC" || culture == "quz-PE") result = "la";
  else result = "en";
  Log::Info("Final language: " + result);
  return result;
}

void ManagerUser::PrintUserInfo() {
  if (!UserInfo) return;
  Log::Info("Language: " + UserInfo->language());
  Log::Info(std::string("FirstTime: ") + TrueFalse(UserInfo->FirstTime));
  Log::Info(std::string("Muted: ") + TrueFalse(UserInfo->Muted));
  Log::Info(std::string("Advertisement: ") + TrueFalse(UserInfo->Advertisement));
}
