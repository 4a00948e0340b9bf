// Broken invariants reach the replaceable assert handler; an empty Ref is one of them.
#include <string>

#include "assert_failure.h"
#include "engine/core/assert.h"
#include "engine/core/ref.h"
#include "engine_fixture.h"

namespace bx::test {
namespace {

// Checks that a failed BX_ASSERT hands its details to the installed handler, and that a Ref
// reading as none asserts when dereferenced but not on get(). Record copies the failure into
// g_seen and throws, so control comes back to the test, which compares the copy. The handler is
// shared by the whole process, so a test that swaps it here puts the suite's one back.
struct Seen {
    int calls = 0;
    std::string expression, message, file;
    int line = 0;
};
Seen g_seen;

// The strings are copied before the throw because a message built inside the assert is a temporary
// that unwinding destroys.
[[noreturn]] void Record(const AssertInfo& a) {
    g_seen = {g_seen.calls + 1, a.expression, std::string(a.message), a.file, a.line};
    throw AssertFailure("recorded");
}

// Installs a handler for one test and puts the previous one back.
class ScopedHandler {
public:
    explicit ScopedHandler(AssertHandler h) : _previous(SetAssertHandler(h)) {}
    ~ScopedHandler() { SetAssertHandler(_previous); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    AssertHandler _previous;
};

TEST(AssertTest, AFailedAssertReachesTheInstalledHandlerWithItsPlace) {
    g_seen = {};
    ScopedHandler scoped(&Record);
    int answer = 41;
    BX_ASSERT(answer == 41, "not reached");
    EXPECT_EQ(g_seen.calls, 0) << "a holding assert calls nothing";
    // Gives the line of the assert below, so the two statements must stay adjacent.
    const int line = __LINE__ + 1;
    EXPECT_THROW(BX_ASSERT(answer == 42, "the answer is " + std::to_string(answer)), AssertFailure);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.expression, "answer == 42");
    EXPECT_EQ(g_seen.message, "the answer is 41");
    EXPECT_NE(g_seen.file.find("assert_test.cpp"), std::string::npos);
    EXPECT_EQ(g_seen.line, line);
}

TEST(AssertTest, SettingAHandlerReturnsThePreviousOneAndNullRestoresTheDefault) {
    AssertHandler suite = SetAssertHandler(&Record);
    EXPECT_NE(suite, nullptr);
    EXPECT_EQ(SetAssertHandler(nullptr), &Record);
    // Putting the suite's handler back returns what null had installed, which is how the default
    // becomes visible.
    AssertHandler fallback = SetAssertHandler(suite);
    EXPECT_NE(fallback, nullptr);
    EXPECT_NE(fallback, &Record);
    EXPECT_NE(fallback, suite);
}

TEST(AssertDeathTest, TheDefaultHandlerLogsAndAborts) {
    // This style runs the statement in a re-executed process, so the handler change inside it does
    // not reach the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SetAssertHandler(nullptr);
            BX_ASSERT(1 + 1 == 3, "arithmetic");
        },
        "assertion failed: 1 \\+ 1 == 3 .*arithmetic");
}

// Under the suite's handler a failed assert is an exception the test can see.
TEST_F(EngineTest, DereferencingARefThatReadsAsNoneAsserts) {
    struct Case {
        const char* what;
        Ref<Object> ref;
    };
    Object* gone = Make("gone");
    Object* kept = Make("kept");
    Ref<Object> reset(kept);
    reset.reset();
    // The third Ref must be taken while its target is alive; Destroy and one frame then turn it
    // into none.
    Case cases[] = {{"never set", Ref<Object>()}, {"reset", reset}, {"target destroyed", Ref<Object>(gone)}};
    engine.world.Destroy(gone);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.ref);
        EXPECT_EQ(c.ref.get(), nullptr) << "reading it as none is not an error";
        EXPECT_THROW((void)c.ref->Path(), AssertFailure);
        EXPECT_THROW((void)*c.ref, AssertFailure);
    }
    Ref<Object> live(kept);
    EXPECT_EQ(live->name, "kept");
    EXPECT_EQ(&*live, kept);
}

}  // namespace
}  // namespace bx::test
