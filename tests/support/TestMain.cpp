// Test entry point: death tests re-run the binary (threadsafe style), since Allegro runs
// threads of its own.
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWorkspace::enter();
    TestWorkspace::suppressErrorBox();
    const int result = RUN_ALL_TESTS();
    TestWorkspace::leave(result == 0);
    // Straight out, without the library's teardown: at exit its sound shutdown can wait forever
    // on the sound device's thread (once in a few hundred processes, each case being one), and
    // a test process has nothing left to give back.
    std::fflush(nullptr);
    std::_Exit(result);
}
