#pragma once
// Counts heap allocations made through operator new, to check that a steady frame allocates
// nothing. Include from exactly one file of a test program: it replaces the global operator new
// (every plain, array and nothrow form, so that each allocation and its release match).

#include <cstddef>
#include <cstdlib>
#include <new>

inline thread_local long long g_allocationCount = 0;

namespace allocation_counter {
inline void* Allocate(std::size_t n) {
  ++g_allocationCount;
  return std::malloc(n ? n : 1);
}
// Out of line, so that the compiler does not see free() called on what operator new returned
// (GCC's -Wmismatched-new-delete cannot know that this operator new is malloc).
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
}  // namespace allocation_counter

void* operator new(std::size_t n) {
  if (void* p = allocation_counter::Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = allocation_counter::Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocation_counter::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocation_counter::Allocate(n); }
void operator delete(void* p) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, std::size_t) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { allocation_counter::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { allocation_counter::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { allocation_counter::Release(p); }
