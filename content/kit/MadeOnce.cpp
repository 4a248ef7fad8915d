#include "content/kit/MadeOnce.h"

#include <cstdint>

#if defined(__EMSCRIPTEN__)
// WebAssembly's statics lie in memory from 0 up to the end of the data the linker placed.
extern "C" char __data_end[];
static char* const __executable_start = nullptr;
static char* const _end = __data_end;
#else
// The bounds of the program's own image, set by the linker.
extern "C" char __executable_start[];
extern "C" char _end[];
#endif

namespace Kit::detail {
uint64_t StaticOffset(const void* slot) {
  const auto at = reinterpret_cast<uintptr_t>(slot);
  const auto start = reinterpret_cast<uintptr_t>(__executable_start);
  const auto end = reinterpret_cast<uintptr_t>(_end);
  // Counted from 1, so that 0 means "not a static of the program".
  return at >= start && at < end ? static_cast<uint64_t>(at - start) + 1 : 0;
}
}  // namespace Kit::detail
