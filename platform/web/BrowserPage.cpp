// In the browser a web address opens in a new tab of the browser the game runs in.

#include <emscripten.h>

#include <functional>

#include "platform/base/Log.h"
#include "platform/net/Browser.h"
#include "platform/net/WebRequest.h"

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

EM_JS(int, OpenInNewTab, (const char* address), {
  const w = window.open(UTF8ToString(address), "_blank", "noopener");
  return w ? 1 : 0;
});
}  // namespace

namespace Browser {
bool OpenURL(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Warning("Not a web address, not opened: " + address);
    return false;
  }
  if (Opener()) return Opener()(address);
  // A popup blocker may refuse it; that is no failure of the game's.
  OpenInNewTab(address.c_str());
  return true;
}

void SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }
}  // namespace Browser
