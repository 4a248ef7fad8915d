#pragma once
// Loads, creates and saves the user profile. The save file is
// <persistent data>/Saves/UserInfo_flumbits.binary, one serialized "User" record.
//
// A save file that can't be read as a User (damaged, foreign, longer than any save) is moved aside
// as "<name>.damaged" (or ".damaged.N" when that exists), an error is logged, and the game starts
// as on a first run. A save that is there but out of reach (no permission, an input/output error,
// not a regular file) is not damage: the run plays with a new profile in memory and neither moves
// nor writes over it; the same holds when a damaged save cannot be moved aside.
// Temporary files left by writes that a crash or a kill interrupted are removed at load.

#include <memory>
#include <string>

#include "app/User.h"

class ManagerUser {
 public:
  // The current profile; the same object as Main's UserInfo. Null until DataLoad runs.
  static std::shared_ptr<User> UserInfo;

  // Loads the profile, or creates it on the first run (language from the device, saved at once).
  static std::shared_ptr<User> DataLoad();
  // Writes the current profile, replacing the file through a temporary file and a rename.
  static void DataSave();
  // Deletes the save file if it exists; the profile in memory stays.
  static void DataErase();
  // Switches to `lang` and saves, if the build lists it; else logs "Language not found!".
  static void ChangeLanguage(const std::string& lang);

  // The language code for a new profile, from the device's language and culture.
  static std::string GetUserLanguage();
  static void PrintUserInfo();

  static std::string SaveFolder();
  static std::string SaveFile();
  // True when this run must not write the save file (see above); DataSave then only warns.
  static bool SavesHeld() { return savesHeld_; }

 private:
  static bool savesHeld_;
};
