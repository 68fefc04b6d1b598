// The one place that names the coroutine library: <coroutine> where the standard library has
// it (libstdc++), <experimental/coroutine> otherwise (libc++ 13 in the web toolchain).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace sl::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace sl::co
#else
#include <experimental/coroutine>
namespace sl::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sl::co
#endif
