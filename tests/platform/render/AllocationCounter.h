#pragma once
// Counts heap allocations made through operator new, to check that a steady frame allocates
// nothing. Include from exactly one file of a test program: it replaces the global operator new.

#include <cstddef>
#include <cstdlib>
#include <new>

inline thread_local long long g_allocationCount = 0;

void* operator new(std::size_t n) {
  ++g_allocationCount;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
