#pragma once

#include <gtest/gtest.h>

namespace voxa::test {

// True when the environment sets CI to true (or 1, yes, on): a run there has to test everything,
// so a test that finds a GL context, a JVM or another part of the machine missing fails.
bool MissingPartsFail();

}  // namespace voxa::test

// Ends the current test for want of a part of the machine; `reason` (anything streamable) says
// what is missing. Outside CI the test is skipped with that reason; under CI=true it fails with it,
// so that a run which could not test something never reports success. Use in SetUp or a test
// body, which then returns.
#define VOXA_SKIP_OR_FAIL(reason)                                                         \
    do {                                                                                  \
        if (::voxa::test::MissingPartsFail())                                             \
            GTEST_FAIL() << reason << " (CI=true: this run must not leave the test out)"; \
        else                                                                              \
            GTEST_SKIP() << reason;                                                       \
    } while (false)
