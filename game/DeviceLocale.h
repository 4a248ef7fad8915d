#pragma once
// What the desktop reports as the device's language and culture, read from the POSIX locale
// ("es_MX.UTF-8" is Spanish, "es-MX"), and the per-user data folders (XDG base directories).

#include <functional>
#include <string>
#include <string_view>

struct DeviceLocale {
  std::string language;  // English name of the language ("Spanish"); "Unknown" for unlisted codes
  std::string culture;   // "es-MX", or just "es" when the locale names no region
  bool operator==(const DeviceLocale&) const = default;
};

// Reads a variable of the environment; null when it is not set.
using Environment = std::function<const char*(const char* name)>;
// The process's own environment.
Environment ProcessEnvironment();

// The English name of an ISO 639 language code ("es" gives "Spanish", "quz" gives "Quechua");
// "Unknown" when the code is not listed.
std::string LanguageName(std::string_view code);
// A locale name "language[_REGION][.encoding][@modifier]". "C", "POSIX" and "" are English, "en-US".
DeviceLocale LocaleFromName(std::string_view locale);
// The locale of messages: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
DeviceLocale LocaleFromEnvironment(const Environment& env);

struct DataFolders {
  std::string data, cache;
  bool operator==(const DataFolders&) const = default;
};
// The home folder the password database gives the user running the program; empty when none.
std::string PasswordDatabaseHome();
using HomeLookup = std::function<std::string()>;

// $XDG_DATA_HOME/flumbits (else HOME/.local/share/flumbits) and $XDG_CACHE_HOME/flumbits (else
// HOME/.cache/flumbits). XDG paths that are not absolute are ignored, as the standard says. HOME is
// $HOME when it is an absolute path, else the password database's home folder; a folder that needs
// a home when there is none comes back empty (never one relative to the working folder).
DataFolders DefaultDataFolders(const Environment& env, const HomeLookup& passwordHome = PasswordDatabaseHome);
