// QV_RunRecord: a recorded run of the program: the seed of its random numbers, the settings
// that shape its play and the input record of every frame (QV_InputFrame). It writes a run to
// its file while the run is played, and reads a whole file back for a replay, refusing a file
// that is damaged, cut short, of a version it does not know or no recorded run at all.
//
// The file is text, version 2, one item a line:
//   outpost-run 2                  what the file is, and the version of its format
//   seed 1766080800                the seed of the C random generator, a whole number
//   settings [key_left] 82 ...     the tags and values of config.cfg that the run was played with
//   frames                         then one line for each stretch of equal frames:
//   120 1 -                          how many frames, screen-clock ticks a frame, and the event:
//   1 1 d84                          "-" none, "d" key code: key down, "u" key code: key up,
//                                    "f" the window lost the focus, "c" the window's close
//   end 121 5c1d2e3f               the number of frames, and the FNV-1a hash (32 bits, hexadecimal)
//                                  of every byte before this line
#pragma once

#include "QV_InputFrame.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class QV_RunRecord {
  public:
    // Version 2 added the difficulty to the settings; a file of version 1 is read as well.
    static constexpr int VERSION = 2;
    static constexpr int OLDEST_VERSION = 1;
    // A frame's ticks are at most this many (a frame over a second long counts as one second).
    static constexpr int MAX_TICKS = 60;

    QV_RunRecord();
    ~QV_RunRecord();
    QV_RunRecord(const QV_RunRecord&) = delete;
    QV_RunRecord& operator=(const QV_RunRecord&) = delete;

    // Reads a whole recorded run. False with a message for the player in `error` when the file
    // cannot be read or is not a complete, undamaged recorded run of a version this game plays.
    bool read(const std::string& path, std::string& error);
    // The next frame of a run read back; false once every frame has been given.
    bool nextFrame(QV_InputFrame& frame);
    // Back to the first frame of a run read back, to play it again from its start.
    void rewind();
    long getFramesGiven() const;
    long getFrameCount() const;

    // Creates the file a run is recorded into; false when it cannot be written.
    bool create(const std::string& path);
    // The first lines of the file: the run's seed and settings, flushed at once, so that a file
    // that takes nothing (a full disk) is found out before the run is played.
    void writeHeader(std::uint32_t seed, const std::string& settings);
    // One frame of the run, as it is played.
    void append(const QV_InputFrame& frame);
    // The last stretch of frames and the closing line; false when the file could not be written.
    bool finish();
    bool isRecording() const;
    // A write to the file has failed (the lines are written ahead in pieces of a few KB, so a
    // disk that fills up is met when the next piece goes out). The message for the player
    // then says why: "Recorded run '<path>' cannot be written (No space left on device)!".
    bool hasWriteFailed() const;
    const std::string& getWriteError() const;

    std::uint32_t getSeed() const;
    // Tags and values in config.cfg's form.
    const std::string& getSettings() const;

  private:
    // A stretch of equal frames.
    struct Stretch {
        std::uint32_t count = 0;
        QV_InputFrame frame;
    };

    // Writes `length` bytes and adds them to the hash.
    void put(const char* text, int length);
    // Keeps the message of the first write that failed, while errno still tells why.
    void noteFailure(bool failed);
    void putStretch();
    // read's steps, each false with the player's message in `error`: the seed, the settings
    // and the start of the frames after the first line's version; the lines of frames up to the
    // closing line (its index in `closing`); the closing line's count and hash (`hashBefore`, of
    // every byte before it).
    bool readHeader(const std::string& path, const std::vector<std::string>& lines, std::string& error);
    bool readFrames(const std::string& path, const std::vector<std::string>& lines, std::size_t& closing,
                    std::string& error);
    bool checkClosing(const std::string& path, const std::vector<std::string>& lines, std::size_t closing,
                      std::uint32_t hashBefore, std::string& error) const;
    // Parses one line of frames into `stretch`; false when it is no such line.
    static bool parseStretch(const std::string& line, Stretch& stretch);

    std::uint32_t seed;
    std::string settings;
    std::vector<Stretch> stretches;
    long frameCount;
    // Replaying: the place in `stretches`.
    std::size_t stretchIndex;
    std::uint32_t givenOfStretch;
    long framesGiven;
    // Recording.
    std::FILE* out;
    std::string outPath;
    bool writeFailed;
    std::string writeError; // the message of the first failure
    std::uint32_t hash;
    Stretch pending;
};
