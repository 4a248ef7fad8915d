/*
 * Hands a web address to an opener, either one installed by SetOpener or a spawned xdg-open
 * process, and reports whether it could start. OpenURL checks the address before either opener
 * sees it.
 */
#include "platform/net/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/base/Log.h"
#include "platform/net/WebRequest.h"

extern char** environ;

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool OpenWithDesktop(const std::string& address) {
  // posix_spawnp takes non-const char pointers, so the arguments are held in mutable strings that
  // live until it returns.
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Success means only that the process started; its later exit status is collected but not looked
  // at.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may stay until the browser is up: reap it off the frame thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace

namespace Browser {
bool OpenURL(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Warning("Not opening \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  bool opened = Opener() ? Opener()(address) : OpenWithDesktop(address);
  if (!opened) Log::Warning("Could not open " + address);
  return opened;
}

void SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }
}  // namespace Browser
