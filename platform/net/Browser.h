#pragma once
// Opens a web address (a store page) in the user's browser. Only http and https addresses are
// opened; the address goes to the desktop's opener as one argument, never through a shell.

#include <functional>
#include <string>

namespace Browser {
// False (with a warning) for an address that is not a web address or when no opener could start.
bool OpenURL(const std::string& address);
// Replaces the desktop opener (tests, a platform with its own); an empty function restores it.
void SetOpener(std::function<bool(const std::string&)> opener);
}  // namespace Browser
