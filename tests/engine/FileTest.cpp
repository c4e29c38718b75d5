// The safe write: the target is replaced whole or not at all, and no temporary file stays behind.
#include "QV_File.h"
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SafeWrite, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string dir = TestWorkspace::freshDir("safe-write");
    const std::string path = dir + "notes.txt";
    TestWorkspace::writeFile(path, "a longer text that was there before");
    std::string error = "untouched";
    ASSERT_TRUE(QV_File::writeSafely(path, "short", &error));
    EXPECT_EQ(TestWorkspace::readFile(path), "short");
    EXPECT_EQ(error, "untouched") << "no error text on success";
    EXPECT_FALSE(std::filesystem::exists(QV_File::temporaryPath(path)));
    EXPECT_EQ(std::filesystem::path(QV_File::temporaryPath(path)).parent_path(),
              std::filesystem::path(path).parent_path())
        << "the temporary file lives beside the target, so the rename stays on one file system";
}

TEST(SafeWrite, FailedRenameKeepsTheTargetAndRemovesTheTemporary) {
    // A folder with something in it cannot be renamed over: the last step fails.
    const std::string dir = TestWorkspace::freshDir("safe-write-rename");
    const std::string path = dir + "target";
    TestWorkspace::writeFile(path + "/inside", "kept");
    std::string error;
    EXPECT_FALSE(QV_File::writeSafely(path, "new", &error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_EQ(TestWorkspace::readFile(path + "/inside"), "kept");
    EXPECT_FALSE(std::filesystem::exists(QV_File::temporaryPath(path)));
}
