#pragma once
// The coroutine library under one name: the standard <coroutine>, or the <experimental/coroutine>
// of an older C++ library (the one emscripten ships) that has the same types in
// std::experimental. Code names them through `coro::`.

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
