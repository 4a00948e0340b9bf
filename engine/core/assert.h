#pragma once
// Asserts for programmer errors: a broken invariant means a bug, not bad data (bad data gets a
// Result, a log line and a safe outcome). A failed BX_ASSERT calls the current handler with the
// expression, a message and the place; the default handler logs and aborts. Tests install one
// that fails the test which hit it. The code after an assert relies on it, so a handler must not
// return into it: it throws or ends the process, and a handler that returns aborts anyway.
// Asserts stay on in every build.
#include <string_view>

namespace bx {

struct AssertInfo {
    const char* expression;
    std::string_view message;
    const char* file;
    int line;
};

using AssertHandler = void (*)(const AssertInfo&);

// Installs `handler` (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
[[noreturn]] void AssertFailed(const char* expression, std::string_view message, const char* file, int line);
}  // namespace detail

}  // namespace bx

#define BX_ASSERT(cond, msg)                                                      \
    do {                                                                          \
        if (!(cond)) [[unlikely]]                                                 \
            ::bx::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__);         \
    } while (0)
