// Frame pacing to a deadline, on a fake clock: the times are passed in, no clock is read.
#include "QV_Pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr double FRAME = 1.0 / 60.0; // seconds
constexpr double START = 10.0;       // the first frame's start on the fake clock
constexpr double FIRST_WORK = 0.004; // the first frame's work, seconds
constexpr double NEAR = 1e-9;
} // namespace

// Each case: a first frame from START with FIRST_WORK of work, then a second frame whose work
// ends `secondEnd` after the second deadline (negative: before it), then a third frame with
// 2 ms of work. The rests are the sleeps of the second and third frames.
TEST(FramePacing, EachFrameEndsOnePeriodAfterThePreviousDeadline) {
    struct Case {
        const char* name;
        double secondEnd; // seconds after the second frame's deadline
        double secondRest;
        double thirdRest;
    };
    const double thirdWork = 0.002;
    const Case cases[] = {
        // Work done early: the sleep fills the frame up to its deadline, and the next one too.
        {"early", -(FRAME - 0.001), FRAME - 0.001, FRAME - thirdWork},
        {"on time", -0.0001, 0.0001, FRAME - thirdWork},
        // A little late: no sleep, and the next frame is shorter by the delay, so the frames
        // stay on their deadlines.
        {"a little late", 0.005, 0, FRAME - 0.005 - thirdWork},
        // Late by almost a frame: the next frame has no time left either, but keeps its deadline.
        {"late by almost a frame", FRAME - 0.0001, 0, 0},
        // More than one frame late: the deadline moves to the frame's end; the next frame is a
        // whole frame long, nothing is made up in a burst.
        {"more than one frame late", FRAME + 0.003, 0, FRAME - thirdWork},
        {"many frames late", 0.5, 0, FRAME - thirdWork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QV_Pacer pacer;
        EXPECT_NEAR(pacer.restFor(FRAME, START, START + FIRST_WORK), FRAME - FIRST_WORK, NEAR);
        const double secondDeadline = START + 2 * FRAME;
        const double secondEnd = secondDeadline + c.secondEnd;
        EXPECT_NEAR(pacer.restFor(FRAME, secondEnd, secondEnd), c.secondRest, NEAR);
        const double thirdStart = secondEnd + c.secondRest;
        EXPECT_NEAR(pacer.restFor(FRAME, thirdStart, thirdStart + thirdWork), c.thirdRest, NEAR);
    }
}

// The fault that deadline pacing mends: every oversleep of the machine used to be lost. Over a
// second of frames that each wake 1.5 ms late, the frames still end on their deadlines.
TEST(FramePacing, OversleepsAreTakenBackSoTheRateHolds) {
    QV_Pacer pacer;
    const double oversleep = 0.0015;
    const double work = 0.006;
    double now = START;
    for (int frame = 0; frame < 60; ++frame) {
        const double start = now;
        now += work;
        now += pacer.restFor(FRAME, start, now) + oversleep;
    }
    // 60 frames from START: the last wake is its deadline plus one oversleep.
    EXPECT_NEAR(now, START + 60 * FRAME + oversleep, 1e-6);
}

namespace {
// The display and clock a frame's end is handed, faked: finishing the drawing takes the
// renderer `rendering` seconds, every sleep wakes `oversleep` late, and each swap's time is kept.
struct FakeFrame {
    double clock = START;
    double rendering = 0;
    double oversleep = 0;
    bool finished = false; // the drawing of the frame being ended is finished
    std::vector<double> swaps;

    double now() { return clock; }
    void sleep(double seconds) { clock += seconds + oversleep; }
    void finishDrawing() {
        clock += rendering;
        finished = true;
    }
    void swap() {
        EXPECT_TRUE(finished) << "a frame swapped before its drawing was finished";
        finished = false;
        swaps.push_back(clock);
    }
};
} // namespace

// Frames shown on time: whatever a frame's work and its rendering take, it is swapped at its
// deadline (plus the one oversleep of the machine), so the intervals between two frames shown
// are one period each; a frame later than a whole period is shown at its end, and the next one
// a whole period after it.
TEST(FramePacing, FramesAreSwappedAtTheirDeadlinesWhateverTheirDrawingTakes) {
    struct Case {
        const char* name;
        double work;      // seconds of update and drawing calls
        double rendering; // seconds the renderer needs to finish them
    };
    const Case cases[] = {{"light", 0.001, 0.001},         {"heavy drawing", 0.002, 0.012},
                          {"light again", 0.001, 0.0},     {"heavy update", 0.010, 0.003},
                          {"just in time", 0.008, 0.0079}, {"varied", 0.004, 0.006}};
    FakeFrame frame;
    frame.oversleep = 0.0007;
    QV_Pacer pacer;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            const double start = frame.clock;
            frame.clock += c.work;
            frame.rendering = c.rendering;
            pacer.endFrame(FRAME, start, frame);
        }
    }
    for (size_t i = 1; i < frame.swaps.size(); ++i) {
        EXPECT_NEAR(frame.swaps[i] - frame.swaps[i - 1], FRAME, NEAR)
            << cases[i % std::size(cases)].name << ", frame " << i;
    }
    EXPECT_NEAR(frame.swaps[0], START + FRAME + frame.oversleep, NEAR) << "the first deadline";

    // A frame whose rendering takes two periods is shown at its end, the next a period later.
    const double lateStart = frame.clock;
    frame.rendering = 2 * FRAME;
    pacer.endFrame(FRAME, lateStart, frame);
    EXPECT_NEAR(frame.swaps.back(), lateStart + 2 * FRAME, NEAR) << "no sleep after a late frame";
    const double nextStart = frame.clock;
    frame.rendering = 0.002;
    pacer.endFrame(FRAME, nextStart, frame);
    EXPECT_NEAR(frame.swaps.back() - nextStart, FRAME + frame.oversleep, NEAR) << "no burst after it";
}
