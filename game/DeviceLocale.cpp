/*
 * Turns a POSIX locale name into a language name and a culture tag, and works out the per-user
 * data and cache folders. LocaleFromEnvironment chooses one variable and hands its value to
 * LocaleFromName, which cuts it apart and has LanguageName search the table. DefaultDataFolders
 * settles the home folder first, then builds both paths. The environment and the home lookup come
 * in as callables, so a caller can substitute its own.
 */
#include "game/DeviceLocale.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
struct LanguageEntry {
  const char* code;
  const char* name;
};
// ISO 639-1 codes (and a few 639-3 ones that locales use) with the names the game's language
// choice knows.
constexpr LanguageEntry kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},   {"cs", "Czech"},      {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},
    {"gl", "Galician"},  {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},        {"hi", "Hindi"},
    {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"fa", "Persian"},   {"pl", "Polish"},     {"pt", "Portuguese"},    {"qu", "Quechua"},
    {"quz", "Quechua"},  {"ro", "Romanian"},  {"ru", "Russian"},    {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// An empty value counts as unset, as does an empty env, so callers need only test for null.
const char* Get(const Environment& env, const char* name) {
  const char* v = env ? env(name) : nullptr;
  return v && *v ? v : nullptr;
}
}  // namespace

Environment ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

// Only the input is lowered, so table codes must be lower case to match.
std::string LanguageName(std::string_view code) {
  const std::string lower = Lower(code);
  for (const auto& entry : kLanguages)
    if (lower == entry.code) return entry.name;
  return "Unknown";
}

DeviceLocale LocaleFromName(std::string_view locale) {
  // Drop the encoding and the modifier: "sr_RS.UTF-8@latin" is "sr_RS".
  const size_t cut = locale.find_first_of(".@");
  std::string_view base = locale.substr(0, cut);
  if (base.empty() || base == "C" || base == "POSIX") return {"English", "en-US"};
  // Either separator works: "es_MX" splits at 2 into "es" and "MX", giving "es-MX". A trailing
  // one, as in "es_", leaves just "es".
  const size_t sep = base.find_first_of("_-");
  const std::string_view code = base.substr(0, sep);
  DeviceLocale result{LanguageName(code), Lower(code)};
  if (sep != std::string_view::npos && sep + 1 < base.size()) {
    result.culture += '-';
    result.culture += Upper(base.substr(sep + 1));
  }
  return result;
}

DeviceLocale LocaleFromEnvironment(const Environment& env) {
  // The first non-empty variable decides, even when its language turns out to be "Unknown".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = Get(env, name)) return LocaleFromName(value);
  return LocaleFromName("");
}

std::string PasswordDatabaseHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no fixed limit.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // ERANGE means the buffer was too small. Doubling from 16384 ends with a last try at 1 MiB.
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (!found || !found->pw_dir || found->pw_dir[0] != '/') return std::string();
  // pw_dir points into the local buffer, so the returned string must be a copy.
  return found->pw_dir;
}

DataFolders DefaultDataFolders(const Environment& env, const HomeLookup& passwordHome) {
  const char* home = Get(env, "HOME");
  // The password database is consulted only when HOME is missing or relative.
  std::string homeDir = home && home[0] == '/' ? std::string(home) : (passwordHome ? passwordHome() : std::string());
  auto pick = [&](const char* variable, const char* fallback) {
    const char* xdg = Get(env, variable);
    // An absolute XDG path needs no home, so one folder can be filled while the other is empty.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/flumbits";
    if (homeDir.empty()) return std::string();
    return homeDir + "/" + fallback + "/flumbits";
  };
  return {pick("XDG_DATA_HOME", ".local/share"), pick("XDG_CACHE_HOME", ".cache")};
}
