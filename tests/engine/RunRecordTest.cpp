// Recorded runs: what is written while a run is played reads back frame for frame, and a file
// that is damaged, cut short, of another version or no recorded run is refused with a message.
#include "QV_RunRecord.h"
#include "TestWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fills all three fields. The casts keep the low 8 bits of the key and the low 16 of the ticks, so
// a test value above 255 or 65535 would wrap without a word.
QV_InputFrame frame(QV_InputFrame::Event event, int key, int ticks) {
    QV_InputFrame f;
    f.event = event;
    f.key = static_cast<std::uint8_t>(key);
    f.ticks = static_cast<std::uint16_t>(ticks);
    return f;
}

// Frames as a run gives them: stretches of quiet frames, keys, a slow frame, a held clock.
std::vector<QV_InputFrame> sampleFrames() {
    // 120 + 1 + 1 + 1 + 1 + 3 frames make the 127 that the tests below count on.
    std::vector<QV_InputFrame> frames(120, frame(QV_InputFrame::NO_EVENT, 0, 1));
    frames.push_back(frame(QV_InputFrame::KEY_DOWN, 67, 1));
    frames.push_back(frame(QV_InputFrame::NO_EVENT, 0, 32)); // the frame after a fade
    frames.push_back(frame(QV_InputFrame::KEY_UP, 67, 0));
    frames.push_back(frame(QV_InputFrame::KEY_DOWN, 226, 2)); // the last key code
    frames.insert(frames.end(), 3, frame(QV_InputFrame::NO_EVENT, 0, 1));
    return frames;
}

// Goes through the writing calls in order: create, header, each frame, finish. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string writeSample(const std::string& path) {
    QV_RunRecord record;
    EXPECT_TRUE(record.create(path));
    // This seed is above 2147483647, so one kept as a signed 32-bit number would not read back the
    // same.
    record.writeHeader(4000000000u, "[screen_resolution] 0 [debug] 1");
    for (const QV_InputFrame& f : sampleFrames()) {
        record.append(f);
    }
    EXPECT_TRUE(record.finish());
    return TestWorkspace::readFile(path);
}

} // namespace

TEST(RecordedRun, ReadsBackTheSeedSettingsAndEveryFrameInOrder) {
    const std::string path = TestWorkspace::freshDir("run-record") + "run.txt";
    const std::string text = writeSample(path);
    // Equal frames share a line: the 120 quiet frames are one.
    EXPECT_NE(text.find("\n120 1 -\n1 1 d67\n1 32 -\n1 0 u67\n1 2 d226\n3 1 -\nend 127 "), std::string::npos)
        << text;

    QV_RunRecord record;
    std::string error;
    ASSERT_TRUE(record.read(path, error)) << error;
    EXPECT_EQ(record.getSeed(), 4000000000u);
    EXPECT_EQ(record.getSettings(), "[screen_resolution] 0 [debug] 1");
    EXPECT_EQ(record.getFrameCount(), 127);
    const std::vector<QV_InputFrame> expected = sampleFrames();
    // Played through, then again from its start once rewound (a demo played a second time).
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QV_InputFrame got;
            ASSERT_TRUE(record.nextFrame(got)) << "pass " << pass << ", frame " << i;
            EXPECT_TRUE(got == expected[i]) << "pass " << pass << ", frame " << i;
        }
        QV_InputFrame past;
        EXPECT_FALSE(record.nextFrame(past));
        EXPECT_EQ(record.getFramesGiven(), 127);
        record.rewind();
        EXPECT_EQ(record.getFramesGiven(), 0);
    }
}

TEST(RecordedRun, RefusesFilesThatAreNotWholeRunsOfThisVersion) {
    const std::string folder = TestWorkspace::freshDir("run-refused");
    const std::string good = writeSample(folder + "good.txt");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string contents;
        const char* message; // the part of the message that says what is wrong
    } cases[] = {
        {"empty", "", "is not a recorded run of Melange Outpost!"},
        {"foreign", "[screen_resolution]\n2\n", "is not a recorded run of Melange Outpost!"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not a recorded run of Melange Outpost!"},
        {"a longer first word", replaced("outpost-run 2", "outpost-runs 2"),
         "is not a recorded run of Melange Outpost!"},
        {"newer version", replaced("outpost-run 2", "outpost-run 3"),
         "is of format version 3; this game plays versions 1 to 2!"},
        {"version 0", replaced("outpost-run 2", "outpost-run 0"),
         "is of format version 0; this game plays versions 1 to 2!"},
        {"cut short", good.substr(0, good.find("1 2 d226")), "it has no closing line"},
        {"a key changed", replaced("d67", "d68"), "its contents do not match its checksum."},
        {"a frame lost", replaced("3 1 -", "2 1 -"), "it holds 126 frames where its closing line says 127."},
        {"a key beyond the tables", replaced("d226", "d227"), "line 9 is not a line of frames."},
        {"an empty stretch", replaced("3 1 -", "0 1 -"), "line 10 is not a line of frames."},
        {"too many ticks", replaced("1 32 -", "1 61 -"), "line 7 is not a line of frames."},
        {"a bad seed", replaced("seed 4000000000", "seed 4294967296"), "line 2 is not its seed."},
        {"no settings line", replaced("settings ", "setting "), "line 3 is not its settings."},
        {"no start of the frames", replaced("\nframes\n", "\nframe\n"),
         "line 4 is not the start of its frames."},
        {"more after the end", good + "1 1 -\n", "is not its closing line."},
        {"a short hash", good.substr(0, good.size() - 2) + "\n", "is not its closing line."},
    };
    for (const auto& c : cases) {
        const std::string path = folder + "bad.txt";
        TestWorkspace::writeFile(path, c.contents);
        QV_RunRecord record;
        std::string error;
        EXPECT_FALSE(record.read(path, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": the message names the file: " << error;
    }
    for (const std::string& unreadable : {folder + "missing.txt", folder, std::string("/dev/zero")}) {
        QV_RunRecord record;
        std::string error;
        EXPECT_FALSE(record.read(unreadable, error)) << unreadable;
        EXPECT_EQ(error, "Recorded run '" + unreadable + "' cannot be read!");
    }
}

// The window's events are a frame's input like a key: the focus lost written as "f", the close
// request as "c", read back as they were.
TEST(RecordedRun, KeepsTheWindowsEventsAsFramesInput) {
    const std::string path = TestWorkspace::freshDir("run-record-focus") + "run.txt";
    const QV_InputFrame frames[] = {frame(QV_InputFrame::FOCUS_LOST, 0, 1),
                                    frame(QV_InputFrame::KEY_DOWN, 16, 1),
                                    frame(QV_InputFrame::CLOSE_REQUESTED, 0, 2)};
    QV_RunRecord written;
    ASSERT_TRUE(written.create(path));
    written.writeHeader(7, "");
    for (const QV_InputFrame& given : frames) {
        written.append(given);
    }
    ASSERT_TRUE(written.finish());
    EXPECT_NE(TestWorkspace::readFile(path).find("\n1 1 f\n1 1 d16\n1 2 c\n"), std::string::npos)
        << TestWorkspace::readFile(path);
    QV_RunRecord read;
    std::string error;
    ASSERT_TRUE(read.read(path, error)) << error;
    for (const QV_InputFrame& given : frames) {
        QV_InputFrame got;
        ASSERT_TRUE(read.nextFrame(got));
        EXPECT_TRUE(got == given) << int(given.event);
    }
}

// A run of exactly 64 MB is read, one byte more is refused as too large: made so by blanks
// in its settings line, which the settings' reader passes over.
TEST(RecordedRun, ARunOfUpTo64MegabytesIsRead) {
    constexpr size_t LIMIT = 64UL * 1024 * 1024;
    const std::string path = TestWorkspace::freshDir("run-size-limit") + "run.txt";
    const auto writeOfSize = [&path](size_t bytes) {
        const auto write = [&path](size_t blanks) {
            QV_RunRecord record;
            EXPECT_TRUE(record.create(path));
            record.writeHeader(1, "[debug] 0" + std::string(blanks, ' '));
            record.append(frame(QV_InputFrame::NO_EVENT, 0, 1));
            EXPECT_TRUE(record.finish());
            return static_cast<size_t>(std::filesystem::file_size(path));
        };
        const size_t bare = write(0);
        EXPECT_EQ(write(bytes - bare), bytes);
    };
    const struct {
        const char* name;
        size_t bytes;
        bool read;
    } cases[] = {
        {"exactly 64 MB", LIMIT, true},
        {"one byte over", LIMIT + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeOfSize(c.bytes);
        QV_RunRecord record;
        std::string error;
        EXPECT_EQ(record.read(path, error), c.read) << error;
        EXPECT_EQ(error, c.read ? "" : "Recorded run '" + path + "' is too large to be a recorded run!");
    }
    std::filesystem::remove(path);
}

// A file that takes nothing (a full disk, as /dev/full is) is found out by its first lines,
// before the run is played, and the message says why; a file that takes them all is not.
TEST(RecordedRun, AFileThatTakesNothingFailsAtItsFirstLines) {
    const struct {
        const char* name;
        std::string path;
        bool fails;
    } cases[] = {
        {"a full disk", "/dev/full", true},
        {"a file on this disk", TestWorkspace::freshDir("record-full") + "run.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QV_RunRecord record;
        ASSERT_TRUE(record.create(c.path));
        record.writeHeader(7, "[debug] 0");
        EXPECT_EQ(record.hasWriteFailed(), c.fails);
        EXPECT_EQ(record.getWriteError(),
                  c.fails ? "Recorded run '/dev/full' cannot be written (No space left on device)!" : "");
        EXPECT_EQ(record.finish(), !c.fails);
    }
}
