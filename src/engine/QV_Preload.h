// QV_Preload: decodes the images and sounds a game is about to load on worker threads, so
// that decoding (most of the loading time) runs beside opening the display, uploading textures
// and drawing the loading screen instead of before them.
//
// Queues can come at any time: the loading screen queues what the game starts with, and a
// screen queues what the next one needs while it shows. Loaders ask for a file by its path.
// They receive the decoded copy, waiting for it while a worker is still decoding it, or
// nothing: for a file never queued, already handed out, not yet started (the caller is then
// quicker on its own) or that failed to decode. Given nothing, the loader loads the file
// itself, so every error is still met and reported by the loader.
// Static, like the library state it wraps: the loaders reach it without being handed it. One
// thread queues and takes (the one that owns the display); only the workers run beside it. They
// wait between queues and are stopped when the process ends normally.
#pragma once

#include <string>
#include <vector>

struct ALLEGRO_BITMAP;
struct ALLEGRO_SAMPLE;

class QV_Preload {
  public:
    // Adds files to decode, in the order given, and starts the workers at the first call.
    // Images need the image addon; samples need the audio addon installed first.
    static void queueImages(const std::vector<std::string>& paths);
    static void queueSamples(const std::vector<std::string>& paths);
    // The image at `path` as a memory bitmap, owned by the caller; or null (see above).
    static ALLEGRO_BITMAP* takeBitmap(const std::string& path);
    // The sample at `path`, owned by the caller; or null.
    static ALLEGRO_SAMPLE* takeSample(const std::string& path);
    // The images at `paths` are no longer wanted: those not started are withdrawn, the decoded
    // ones freed, and those being decoded freed by their worker once done, without waiting.
    static void discardImages(const std::vector<std::string>& paths);
    // Stops the workers (a file being decoded is finished first), frees what nobody asked for,
    // gives the memory decoding no longer uses back to the system and forgets the queue.
    // Harmless when nothing was queued.
    static void finish();
    // Files of the last queue that were decoded but never asked for, as counted by finish():
    // decoding wasted, a sign that the queue and the loads have drifted apart.
    static int getUnclaimed();
};
