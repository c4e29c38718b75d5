// QV_Pacer: paces the frame loop to a deadline. Each frame ends at the previous frame's deadline
// plus one frame period, so that an oversleep or a slightly slow frame is taken back by the next
// frame's shorter sleep instead of being lost for good; a frame that ends more than one whole
// period after its deadline moves the deadline to its own end, so that nothing is made up in a
// burst. The deadline is the moment the frame is shown: its drawing is finished before it, and
// the swap of the buffers issued at it, so that a frame's drawing time, whatever it is, never
// reaches the interval between two frames shown. Reads no clock itself: the caller passes the
// times, in seconds on one steady clock, or the frame's end (endFrame) is handed a clock.
#pragma once

class QV_Pacer {
  public:
    QV_Pacer();
    // For a frame of `period` seconds that began at `frameStart` and whose work ended at `now`:
    // moves the deadline on and returns the seconds to sleep until it, 0 when it has passed.
    // The first frame's deadline is one period after its start.
    double restFor(double period, double frameStart, double now);
    // A frame's end: its drawing finished (`frame.finishDrawing()`), a sleep to its deadline
    // (`frame.sleep(seconds)`, on the clock `frame.now()`), then the swap (`frame.swap()`).
    // `Frame` is the display and clock, or a test's fake of them.
    template <class Frame> void endFrame(double period, double frameStart, Frame& frame) {
        frame.finishDrawing();
        const double rest = restFor(period, frameStart, frame.now());
        if (rest > 0) {
            frame.sleep(rest);
        }
        frame.swap();
    }

  private:
    double deadline; // seconds, the end of the last frame paced
    bool started;    // `deadline` holds a frame's end
};
