#pragma once
// The build-wide settings of the application root (constants of Main).

#include <array>
#include <string_view>

namespace BuildSettings {
// Items are used without paying coins; price labels, the coin counter and the promotion button hide.
inline constexpr bool Free = true;
// With adverts off, the profile's advertising flag is forced off at every start.
inline constexpr bool ads_enabled = false;
// Forms the save file's name.
inline constexpr std::string_view GameName = "flumbits";
// The application's bundle identifier in the stores; the cross-promotion feed skips this game by it.
inline constexpr std::string_view BundleIdentifier = "com.wobblecrest.flumbits";
// The language codes the game accepts, in this order; "la" is Latin-American Spanish.
inline constexpr std::array<std::string_view, 9> Languages = {"es", "en", "de", "fr", "pt", "la", "ru", "ko", "fa"};
}  // namespace BuildSettings
