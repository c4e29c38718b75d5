// TimeLimit: a bound on how long a piece of a test may take. Past it the process prints what
// timed out and ends with status 124, so that a hang (a shutdown that blocks, a read that never
// returns) fails at once instead of holding the whole run until the suite's time-out. Fatal-error
// tests run with it in the death test's child.
#pragma once

#include "TestWorkspace.h"

#include <gtest/gtest.h>

class TimeLimit {
  public:
    // Seconds a death test's child may take from its statement to its end: the fatal path
    // itself needs milliseconds; a statement may load the whole game first, under the sanitizers
    // on a loaded machine.
    static constexpr unsigned int DEATH_TEST_SECONDS = 30;
    static constexpr int TIMED_OUT_STATUS = 124;
    // Arms the alarm; `what` (up to 255 characters) goes to standard error, as it is now, when it
    // goes off.
    static void start(unsigned int seconds, const std::string& what);
    static void stop();
};

// The statement must end the process with status 1 and `message` on standard error, within
// TimeLimit::DEATH_TEST_SECONDS, without an error box.
#define EXPECT_FATAL_ERROR(statement, message)                                                               \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            TimeLimit::start(TimeLimit::DEATH_TEST_SECONDS, "the fatal error did not end the process");      \
            TestWorkspace::suppressErrorBox();                                                               \
            statement;                                                                                       \
        },                                                                                                   \
        testing::ExitedWithCode(1), message)
