#pragma once
// What a failed BX_ASSERT throws in tests (support/test_main.cpp installs the handler): the test
// that hit it fails with the expression and the place, and the rest of the run goes on.
#include <stdexcept>

namespace bx::test {

struct AssertFailure : std::logic_error {
    using std::logic_error::logic_error;
};

}  // namespace bx::test
