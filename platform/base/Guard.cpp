#include "platform/base/Guard.h"

#include "platform/base/Log.h"

namespace Guard {

void LogCurrent(const std::string& context) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      Log::Error(context + ": " + e.what());
    } catch (...) {
      Log::Error(context);
    }
  } catch (...) {
    // Logging itself failed (out of memory): nothing more can be said.
  }
}

void LogException(const std::exception_ptr& error, const std::string& context) noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LogCurrent(context);
  }
}

}  // namespace Guard
