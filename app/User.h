#pragma once
// The user profile: one per installation, saved as one serialized record "User".

#include <cstdint>
#include <optional>
#include <string>

struct User {
  // Current language code (one of the build's Languages). Null only if a stored profile says so.
  std::optional<std::string> Language = std::string("en");
  // True only during the very first run.
  bool FirstTime = true;
  // The music starts muted when set.
  bool Muted = false;
  // Whether adverts may be shown.
  bool Advertisement = true;
  int32_t coins = 0;

  // The language code, or "" when it is null.
  std::string language() const { return Language.value_or(std::string()); }
  bool operator==(const User&) const = default;
};
