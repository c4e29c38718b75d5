// DeathTest: fatal-error tests with a time limit. A death test's child that does not end by
// itself (a shutdown that blocks) is stopped by an alarm and fails with a message saying so,
// instead of holding the whole run for minutes.
#pragma once

#include "TestWorkspace.h"

#include <gtest/gtest.h>

class DeathTest {
  public:
    // Seconds a death test's child may take from its statement to its end: the fatal path
    // itself needs milliseconds, a loaded machine under the sanitizers a little more.
    static constexpr unsigned int TIME_LIMIT = 5;
    // Arms the alarm in the child; past `seconds` it prints "death test timed out" and ends
    // with status 124.
    static void startClock(unsigned int seconds = TIME_LIMIT);
    static constexpr int TIMED_OUT_STATUS = 124;
};

// The statement must end the process with status 1 and `message` on standard error, within
// DeathTest::TIME_LIMIT seconds, without an error box.
#define EXPECT_FATAL_ERROR(statement, message)                                                               \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            DeathTest::startClock();                                                                         \
            TestWorkspace::suppressErrorBox();                                                               \
            statement;                                                                                       \
        },                                                                                                   \
        testing::ExitedWithCode(1), message)
