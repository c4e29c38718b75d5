// Glide: a value that starts somewhere and settles exponentially on a target, stepped one
// frame at a time: pitch drops, filter sweeps and the onsets of notes. It owns only the
// remaining gap.
#pragma once

class Glide {
  public:
    // From `from` towards `to` with time constant `time` seconds; time 0 stays at `to`.
    Glide(double from, double to, double time);
    // The value of this frame; the next call gives the next frame's.
    double next();

  private:
    double target;
    double gap;
    double fall; // factor the gap shrinks by each frame
};
