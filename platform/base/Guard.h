#pragma once
// Calls into code that may throw where nothing must escape: the engine's calls into game code
// (hooks, conditions, builders, listeners, event actions). Whatever is thrown, a std::exception or
// any other value, is logged as an error and goes no further; the caller then puts its own state
// back in order, which it can since the call always returns.
//
//   Guard::Run([&] { return std::string("exception in Update of ") + b->TypeName(); },
//              [&] { b->Update(); });
//
// The context is made only when something was thrown, so a guarded call costs nothing more in
// the common case. A std::exception logs "context: what()", any other value "context".

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace Guard {

// Logs the exception being handled; call it only inside a catch block.
void LogCurrent(const std::string& context) noexcept;
// Logs a stored exception the same way.
void LogException(const std::exception_ptr& error, const std::string& context) noexcept;

// Runs f. Returns false when it threw (and the throw was logged).
template <class Context, class F>
bool Run(Context&& context, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<Context>) {
      try {
        LogCurrent(context());
      } catch (...) {
        LogCurrent("exception in a guarded call");
      }
    } else {
      LogCurrent(std::string(context));
    }
    return false;
  }
}

}  // namespace Guard
