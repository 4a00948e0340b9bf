/*
 * Sends a failed assertion to one process-wide handler, kept in an atomic so that one thread may
 * replace it while another fails.
 */
#include "engine/core/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace bx {

namespace {

void LogAndAbort(const AssertInfo& a) {
    Log().critical("assertion failed: {} ({}:{}): {}", a.expression, a.file, a.line, a.message);
    Log().flush();
    std::abort();
}

std::atomic<AssertHandler> g_handler{&LogAndAbort};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    // Null is swapped for the default here, so the load in AssertFailed can call what it gets
    // unchecked.
    return g_handler.exchange(handler ? handler : &LogAndAbort);
}

namespace detail {

void AssertFailed(const char* expression, std::string_view message, const char* file, int line) {
    g_handler.load()(AssertInfo{expression, message, file, line});
    std::fprintf(stderr, "assertion handler returned after: %s (%s:%d)\n", expression, file, line);
    std::abort();
}

}  // namespace detail

}  // namespace bx
