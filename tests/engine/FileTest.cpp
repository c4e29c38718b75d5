// The player's small files: the safe write (the target replaced whole or not at all, flushed
// to the disk, through links, with its permissions kept), the bounded read and the lock.
#include "QV_File.h"
#include "QV_FileLock.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

namespace {
// What the sync seam saw at each call: a folder or a file, and what the target held then.
struct SyncSeen {
    bool folder;
    std::string targetHeld;
};
std::vector<SyncSeen> syncsSeen;
std::string syncTarget;
int syncErrno = 0; // the error a sync of a file fails with; 0: it works

int recordingSync(int fd) {
    struct stat info {};
    fstat(fd, &info);
    syncsSeen.push_back({S_ISDIR(info.st_mode), TestWorkspace::readFile(syncTarget)});
    if (syncErrno != 0 && !S_ISDIR(info.st_mode)) {
        errno = syncErrno;
        return -1;
    }
    return ::fsync(fd);
}

class SafeWriteSync : public testing::Test {
  protected:
    void SetUp() override {
        syncsSeen.clear();
        syncErrno = 0;
        syncTarget = TestWorkspace::freshDir("safe-write-sync") + "notes.txt";
        TestWorkspace::writeFile(syncTarget, "old");
        QV_File::setSyncCall(recordingSync);
    }
    void TearDown() override { QV_File::setSyncCall(::fsync); }
};

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}
} // namespace

// The new text reaches the disk before it replaces the old one, and the rename reaches it after.
TEST_F(SafeWriteSync, TheFileIsFlushedBeforeTheRenameAndItsFolderAfter) {
    ASSERT_TRUE(QV_File::writeSafely(syncTarget, "new", nullptr));
    ASSERT_EQ(syncsSeen.size(), 2u);
    EXPECT_FALSE(syncsSeen[0].folder);
    EXPECT_EQ(syncsSeen[0].targetHeld, "old") << "the file is flushed before the rename";
    EXPECT_TRUE(syncsSeen[1].folder);
    EXPECT_EQ(syncsSeen[1].targetHeld, "new") << "the folder is flushed after the rename";
}

TEST_F(SafeWriteSync, AFlushThatFailsKeepsTheOldFile) {
    syncErrno = EIO;
    std::string error;
    EXPECT_FALSE(QV_File::writeSafely(syncTarget, "new", &error));
    EXPECT_EQ(error, QV_File::temporaryPath(syncTarget) + ": " + std::strerror(EIO));
    EXPECT_EQ(TestWorkspace::readFile(syncTarget), "old");
    EXPECT_FALSE(std::filesystem::exists(QV_File::temporaryPath(syncTarget)));
}

// A player may keep the file elsewhere and link it in, or make it read-only to keep it as it is.
TEST(SafeWrite, WritesThroughLinksKeepsPermissionsAndRefusesReadOnlyFiles) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        const char* target; // where the text goes, under the case's folder
        const char* links;  // "a>b c>d": a link a to b, then c to d, made after the target
        mode_t mode;
        bool written;
    } cases[] = {
        {"a plain file keeps its 0600", "scores", "", 0600, true},
        {"a plain file keeps its 0664", "scores", "", 0664, true},
        {"a link beside it", "real", "scores>real", 0644, true},
        {"a link into another folder", "elsewhere/real", "scores>elsewhere/real", 0640, true},
        {"a chain of links", "elsewhere/real", "middle>elsewhere/real scores>middle", 0644, true},
        {"a read-only file", "scores", "", 0444, false},
        {"a file without any permission", "scores", "", 0000, false},
        {"a link to a read-only file", "real", "scores>real", 0444, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = TestWorkspace::freshDir("safe-write-links");
        const std::string target = dir + c.target;
        TestWorkspace::writeFile(target, "old");
        fs::permissions(target, static_cast<fs::perms>(c.mode));
        std::istringstream links(c.links);
        std::string link;
        while (links >> link) {
            const size_t arrow = link.find('>');
            fs::create_symlink(link.substr(arrow + 1), dir + link.substr(0, arrow));
        }
        std::string error;
        EXPECT_EQ(QV_File::writeSafely(dir + "scores", "new", &error), c.written) << error;
        if (c.mode != 0 || geteuid() == 0) {
            EXPECT_EQ(TestWorkspace::readFile(target), c.written ? "new" : "old");
        }
        EXPECT_EQ(modeOf(target), c.mode);
        EXPECT_EQ(std::string(c.links).empty(), !fs::is_symlink(dir + "scores")) << "a link stays a link";
        EXPECT_FALSE(fs::exists(QV_File::temporaryPath(target)));
        EXPECT_EQ(error, c.written ? "" : dir + "scores: the file is read-only");
    }
}

TEST(SafeWrite, ALeftoverThatIsNoFileIsClearedFirst) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string& temporary)> make;
    } cases[] = {
        {"a FIFO, which an ordinary open would wait on",
         [](const std::string& temporary) { ASSERT_EQ(mkfifo(temporary.c_str(), 0600), 0); }},
        {"a link to another file",
         [](const std::string& temporary) { fs::create_symlink("other", temporary); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = TestWorkspace::freshDir("safe-write-leftover");
        TestWorkspace::writeFile(dir + "other", "other");
        c.make(QV_File::temporaryPath(dir + "notes"));
        TimeLimit::start(10, c.name);
        EXPECT_TRUE(QV_File::writeSafely(dir + "notes", "new", nullptr));
        TimeLimit::stop();
        EXPECT_EQ(TestWorkspace::readFile(dir + "notes"), "new");
        EXPECT_EQ(TestWorkspace::readFile(dir + "other"), "other");
        EXPECT_FALSE(fs::exists(QV_File::temporaryPath(dir + "notes")));
    }
}

// The limit is a size the file may have: a file of exactly that many bytes is read.
TEST(SmallFileRead, TakesAFileOfUpToTheLimit) {
    constexpr size_t LIMIT = 5000;
    const struct {
        const char* name;
        size_t bytes;
        QV_File::Read result;
    } cases[] = {
        {"empty", 0, QV_File::Read::Done},
        {"one byte below the limit", LIMIT - 1, QV_File::Read::Done},
        {"exactly the limit", LIMIT, QV_File::Read::Done},
        {"one byte over", LIMIT + 1, QV_File::Read::TooLarge},
    };
    const std::string path = TestWorkspace::freshDir("small-file-read") + "file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorkspace::writeFile(path, std::string(c.bytes, 'x'));
        std::string text;
        std::string problem;
        EXPECT_EQ(QV_File::readSmall(path, LIMIT, text, problem), c.result);
        EXPECT_EQ(text.size(), c.result == QV_File::Read::Done ? c.bytes : 0u);
        EXPECT_EQ(problem, c.result == QV_File::Read::Done ? "" : "larger than 4 KB");
    }
}

// The lock that two copies of the game take in turn: a second taker waits for the first and
// gives up after its time, and a lock file that is no file is refused at once.
TEST(FileLock, OneHolderAtATime) {
    const std::string path = TestWorkspace::freshDir("file-lock") + "scores";
    {
        const QV_FileLock first(path, 1.0);
        ASSERT_TRUE(first.isHeld()) << first.getProblem();
        EXPECT_TRUE(first.getProblem().empty());
        const QV_FileLock second(path, 0.1);
        EXPECT_FALSE(second.isHeld());
        EXPECT_EQ(second.getProblem(), QV_FileLock::lockPath(path) + ": held by another copy of the game");
    }
    const QV_FileLock after(path, 0.1);
    EXPECT_TRUE(after.isHeld()) << "free again once its holder has ended";

    const std::string fifo = TestWorkspace::freshDir("file-lock-fifo") + "scores";
    ASSERT_EQ(mkfifo(QV_FileLock::lockPath(fifo).c_str(), 0600), 0);
    TimeLimit::start(10, "a lock file that is a FIFO");
    const QV_FileLock refused(fifo, 1.0);
    TimeLimit::stop();
    EXPECT_FALSE(refused.isHeld());
    EXPECT_EQ(refused.getProblem(), QV_FileLock::lockPath(fifo) + ": not a regular file");
}

// A link that leads to a FIFO or a device is not written through: the rename would put a file
// in place of something every program of the system may use. (A FIFO of the test's own stands
// for the device: a fault here must not replace /dev/zero.)
TEST(SafeWrite, ALinkToNoFileIsRefused) {
    namespace fs = std::filesystem;
    const std::string dir = TestWorkspace::freshDir("safe-write-link-to-fifo");
    ASSERT_EQ(mkfifo((dir + "device").c_str(), 0600), 0);
    fs::create_symlink("device", dir + "notes");
    std::string error;
    EXPECT_FALSE(QV_File::writeSafely(dir + "notes", "new", &error));
    EXPECT_EQ(error, dir + "notes: not a regular file");
    EXPECT_EQ(fs::symlink_status(dir + "device").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir + "notes"));
}
