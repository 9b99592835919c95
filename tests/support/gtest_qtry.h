// Qt's QTRY_* macros report through QTest's own result log and return early:
// inside a GoogleTest test a timed-out QTRY_VERIFY would skip the rest of the
// test and leave it green. These forms wait the same way and fail the test.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_VERIFY2

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    do {                                                                                                               \
        const bool qtryReached = QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, (timeout));       \
        ASSERT_TRUE(qtryReached) << "timed out waiting for: " #expr;                                                   \
    } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                                              \
    do {                                                                                                               \
        const bool qtryReached = QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, (timeout));       \
        ASSERT_TRUE(qtryReached) << "timed out waiting for: " #expr ": " << (message);                                 \
    } while (false)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                                           \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, (timeout));                            \
        ASSERT_EQ(actual, expected) << "timed out waiting for: " #actual " == " #expected;                             \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
