// Test entry point: death tests re-run the binary (threadsafe style), since Allegro runs
// threads of its own.
#include "TestWorkspace.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWorkspace::enter();
    TestWorkspace::suppressErrorBox();
    const int result = RUN_ALL_TESTS();
    TestWorkspace::leave(result == 0);
    return result;
}
