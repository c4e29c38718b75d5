/*
 * Reads and writes the text file of a recorded run; one object serves either use. Reading loads
 * the file, splits it into lines and checks header, frame lines and closing line in that order,
 * after which nextFrame unfolds the stretches into single frames. Recording goes create,
 * writeHeader, append for each frame, then finish. Equal frames in a row gather in `pending` and
 * go out as one line through put, which keeps a running hash of the bytes for the closing line.
 * Seed, settings and frameCount are filled by both uses.
 */
#include "QV_RunRecord.h"

#include "QV_File.h"
#include "QV_Keyboard.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace {

// readVersion spells this word again, with a space after it, for its call to parseField, so the
// two have to change together.
const char* const MAGIC = "outpost-run";
// A recorded run of a whole day at 60 frames a second, with a key every frame, stays far below.
constexpr std::size_t MAX_FILE_BYTES = 64UL * 1024 * 1024;
// Bounds the count both ways: parseStretch refuses a higher one, and append starts a new line on
// reaching it, so a count fits its 32 bits.
constexpr std::uint32_t MAX_STRETCH = 1000000000; // frames in one line
// Start value and multiplier of 32-bit FNV-1a. With any other value, files already recorded would
// fail their checksum.
constexpr std::uint32_t FNV_OFFSET = 2166136261u;
constexpr std::uint32_t FNV_PRIME = 16777619u;

// The window's events that take a frame's event, and the letter each is written as.
struct WindowEvent {
    QV_InputFrame::Event event;
    const char* letter;
};
// parseStretch and putStretch share this table, so an event added here is both read and written.
const WindowEvent WINDOW_EVENTS[] = {{QV_InputFrame::FOCUS_LOST, "f"}, {QV_InputFrame::CLOSE_REQUESTED, "c"}};

// Takes the hash so far and returns it carried on. Hashing a text piece by piece thus gives the
// same result as hashing it at once, which lets put's running hash match the single pass in read.
std::uint32_t fnv1a(std::uint32_t hash, const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // change the upper bits too. The product wraps at 32 bits, as the hash intends.
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * FNV_PRIME;
    }
    return hash;
}

// A whole number of decimal digits only, at most `max`, from `text` at `at`; `at` moves past it.
bool parseNumber(const std::string& text, std::size_t& at, std::uint64_t max, std::uint64_t& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        // Tested at each digit: with a `max` of 60, "61" fails at its second digit. `value` then
        // holds the number that was too large, so it counts for callers only after a true result.
        if (value > max) {
            return false;
        }
        ++at;
    }
    // False when no digit was read, so an empty text or a sign such as "-5" is refused. Leading
    // zeros are accepted.
    return at > start;
}

// The whole of `text` after `prefix` is one number, at most `max`.
bool parseField(const std::string& text, const char* prefix, std::uint64_t max, std::uint64_t& value) {
    const std::size_t length = std::strlen(prefix);
    if (text.compare(0, length, prefix) != 0) {
        return false;
    }
    // Anything left after the number refuses the line, even a space or the carriage return of a
    // Windows line end.
    std::size_t at = length;
    return parseNumber(text, at, max, value) && at == text.size();
}

std::string damaged(const std::string& path, const std::string& what) {
    return "Recorded run '" + path + "' is damaged: " + what;
}

// The whole file. Only a regular file: a device or a pipe given by mistake must not hang or
// flood the start.
bool readWhole(const std::string& path, std::string& text, std::string& error) {
    std::string problem;
    const QV_File::Read result = QV_File::readSmall(path, MAX_FILE_BYTES, text, problem);
    if (result == QV_File::Read::TooLarge) {
        error = "Recorded run '" + path + "' is too large to be a recorded run!";
        return false;
    }
    if (result != QV_File::Read::Done) {
        error = "Recorded run '" + path + "' cannot be read!";
        return false;
    }
    return true;
}

// The file's lines, without their line ends, and the byte offset each starts at.
void splitLines(const std::string& text, std::vector<std::string>& lines, std::vector<std::size_t>& starts) {
    // A line end at the very end adds no empty line: "a\nb\n" gives "a" and "b", starting at 0 and
    // 2. A last line without its line end still counts as a line.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        const bool terminated = end != std::string::npos;
        if (!terminated) {
            end = text.size();
        }
        // Kept in step with `lines`: read needs the offset of the closing line to hash exactly the
        // bytes before it.
        starts.push_back(at);
        lines.push_back(text.substr(at, end - at));
        at = terminated ? end + 1 : end;
    }
}

// The first line: what the file is, and a version this game plays.
bool readVersion(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
    const std::string notARun = "'" + path + "' is not a recorded run of Melange Outpost!";
    const std::size_t magicLength = std::strlen(MAGIC);
    std::uint64_t version = 0;
    // A first line shorter than the magic word compares as unequal, so the index after it is
    // reached only when the whole word is there. A space has to follow: "outpost-runs 2" is
    // refused.
    if (lines.empty() || lines[0].compare(0, magicLength, MAGIC) != 0 ||
        (lines[0].size() > magicLength && lines[0][magicLength] != ' ') ||
        !parseField(lines[0], "outpost-run ", 1000000, version)) {
        error = notARun;
        return false;
    }
    if (version < QV_RunRecord::OLDEST_VERSION || version > QV_RunRecord::VERSION) {
        error = "Recorded run '" + path + "' is of format version " + std::to_string(version) +
                "; this game plays versions " + std::to_string(QV_RunRecord::OLDEST_VERSION) + " to " +
                std::to_string(QV_RunRecord::VERSION) + "!";
        return false;
    }
    return true;
}

// The closing line "end <frames> <hash>": the frame count, then eight hexadecimal digits.
bool parseClosing(const std::string& closing, std::uint64_t& count, std::uint64_t& hash) {
    const char* const digits = "0123456789abcdef";
    // Skips "end ", which readFrames has already matched. In "end 121 5c1d2e3f" the count is read
    // from index 4 and the hash from index 8.
    std::size_t at = 4;
    if (!parseNumber(closing, at, INT64_MAX, count) || at >= closing.size() || closing[at] != ' ') {
        return false;
    }
    ++at;
    const std::size_t hashStart = at;
    hash = 0;
    while (at < closing.size() && std::strchr(digits, closing[at]) != nullptr) {
        hash = hash * 16 + static_cast<std::uint64_t>(std::strchr(digits, closing[at]) - digits);
        ++at;
    }
    // Exactly eight digits, in lower case, as finish writes them with leading zeros; a shorter or
    // longer hash is refused.
    return at == closing.size() && at - hashStart == 8;
}

} // namespace

QV_RunRecord::QV_RunRecord()
    : seed(0), frameCount(0), stretchIndex(0), givenOfStretch(0), framesGiven(0), out(nullptr),
      writeFailed(false), hash(FNV_OFFSET), pending{0, {}} {}

// A recording dropped without finish is closed as it stands: the pending stretch and the closing
// line are missing, so read refuses the file later.
QV_RunRecord::~QV_RunRecord() {
    if (out != nullptr) {
        std::fclose(out);
    }
}

bool QV_RunRecord::read(const std::string& path, std::string& error) {
    std::string text;
    if (!readWhole(path, text, error)) {
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::size_t> starts;
    splitLines(text, lines, starts);
    std::size_t closing = 0;
    // The order matters: readFrames sets `closing`, which then indexes `starts` for the hash. When
    // a step fails, the later ones are skipped, but seed, settings and stretches may already hold
    // values from the refused file.
    if (!readHeader(path, lines, error) || !readFrames(path, lines, closing, error) ||
        !checkClosing(path, lines, closing, fnv1a(FNV_OFFSET, text.data(), starts[closing]), error)) {
        return false;
    }
    stretchIndex = 0;
    givenOfStretch = 0;
    framesGiven = 0;
    return true;
}

bool QV_RunRecord::readHeader(const std::string& path, const std::vector<std::string>& lines,
                              std::string& error) {
    if (!readVersion(path, lines, error)) {
        return false;
    }
    std::uint64_t number = 0;
    // The size test comes first because the lines up to index 3 are read below without another
    // check.
    if (lines.size() < 4 || !parseField(lines[1], "seed ", UINT32_MAX, number)) {
        error = damaged(path, "line 2 is not its seed.");
        return false;
    }
    seed = static_cast<std::uint32_t>(number);
    if (lines[2].compare(0, 8, "settings") != 0 || (lines[2].size() > 8 && lines[2][8] != ' ')) {
        error = damaged(path, "line 3 is not its settings.");
        return false;
    }
    // The text starts at 9, after the eight letters and the space. A bare "settings" means empty
    // settings, which is how writeHeader writes them.
    settings = lines[2].size() > 8 ? lines[2].substr(9) : std::string();
    if (lines[3] != "frames") {
        error = damaged(path, "line 4 is not the start of its frames.");
        return false;
    }
    return true;
}

bool QV_RunRecord::readFrames(const std::string& path, const std::vector<std::string>& lines,
                              std::size_t& closing, std::string& error) {
    stretches.clear();
    frameCount = 0;
    std::size_t n = 4;
    // Starts after the four header lines and ends at the first line that begins with "end ".
    // Messages count lines from 1, hence n + 1.
    for (; n < lines.size() && lines[n].compare(0, 4, "end ") != 0; ++n) {
        Stretch stretch{};
        if (!parseStretch(lines[n], stretch)) {
            error = damaged(path, "line " + std::to_string(n + 1) + " is not a line of frames.");
            return false;
        }
        stretches.push_back(stretch);
        frameCount += stretch.count;
    }
    if (n == lines.size()) {
        error = damaged(path, "it has no closing line (was its recording cut short?).");
        return false;
    }
    closing = n;
    return true;
}

bool QV_RunRecord::checkClosing(const std::string& path, const std::vector<std::string>& lines,
                                std::size_t closing, std::uint32_t hashBefore, std::string& error) const {
    std::uint64_t count = 0;
    std::uint64_t stored = 0;
    // The closing line must also be the last one, so text added after it is refused although the
    // hash does not cover it.
    if (!parseClosing(lines[closing], count, stored) || closing + 1 != lines.size()) {
        error = damaged(path, "line " + std::to_string(closing + 1) + " is not its closing line.");
        return false;
    }
    // Compared before the hash, so a file with missing or extra frames gets a message with both
    // counts instead of the general checksum one.
    if (static_cast<long>(count) != frameCount) {
        error = damaged(path, "it holds " + std::to_string(frameCount) +
                                  " frames where its closing line says " + std::to_string(count) + ".");
        return false;
    }
    if (hashBefore != stored) {
        error = damaged(path, "its contents do not match its checksum.");
        return false;
    }
    return true;
}

// For "120 1 -" the count 120 ends at index 3, the ticks are read from index 4 and the event from
// index 6. A count of zero is refused; recording writes none.
bool QV_RunRecord::parseStretch(const std::string& line, Stretch& stretch) {
    std::size_t at = 0;
    std::uint64_t count = 0;
    std::uint64_t ticks = 0;
    if (!parseNumber(line, at, MAX_STRETCH, count) || count == 0 || at >= line.size() || line[at] != ' ') {
        return false;
    }
    ++at;
    if (!parseNumber(line, at, MAX_TICKS, ticks) || at >= line.size() || line[at] != ' ') {
        return false;
    }
    ++at;
    stretch.count = static_cast<std::uint32_t>(count);
    stretch.frame.ticks = static_cast<std::uint16_t>(ticks);
    // The whole rest of the line is compared, so "- " or "fc" does not pass as an event. With
    // nothing left, no comparison matches and the length test below refuses the line.
    if (line.compare(at, std::string::npos, "-") == 0) {
        stretch.frame.event = QV_InputFrame::NO_EVENT;
        stretch.frame.key = 0;
        return true;
    }
    for (const WindowEvent& window : WINDOW_EVENTS) {
        if (line.compare(at, std::string::npos, window.letter) == 0) {
            stretch.frame.event = window.event;
            stretch.frame.key = 0;
            return true;
        }
    }
    if (at >= line.size() || (line[at] != 'd' && line[at] != 'u')) {
        return false;
    }
    stretch.frame.event = line[at] == 'd' ? QV_InputFrame::KEY_DOWN : QV_InputFrame::KEY_UP;
    ++at;
    std::uint64_t key = 0;
    // Keeps a replayed key code below KEY_COUNT, whatever the file says.
    if (!parseNumber(line, at, QV_Keyboard::KEY_COUNT - 1, key) || at != line.size()) {
        return false;
    }
    stretch.frame.key = static_cast<std::uint8_t>(key);
    return true;
}

bool QV_RunRecord::nextFrame(QV_InputFrame& frame) {
    // A spent stretch is left only when the next frame is asked for. With stretches of 120 and 1,
    // calls 1 to 120 give the first, call 121 moves on to the second, and call 122 returns false
    // with `frame` untouched.
    while (stretchIndex < stretches.size() && givenOfStretch == stretches[stretchIndex].count) {
        ++stretchIndex;
        givenOfStretch = 0;
    }
    if (stretchIndex == stretches.size()) {
        return false;
    }
    frame = stretches[stretchIndex].frame;
    ++givenOfStretch;
    ++framesGiven;
    return true;
}

void QV_RunRecord::rewind() {
    stretchIndex = 0;
    givenOfStretch = 0;
    framesGiven = 0;
}

long QV_RunRecord::getFramesGiven() const {
    return framesGiven;
}
long QV_RunRecord::getFrameCount() const {
    return frameCount;
}

bool QV_RunRecord::create(const std::string& path) {
    // Empties a file already at this path. Binary mode keeps line ends as they are, so the bytes
    // on disk are the bytes hashed.
    out = std::fopen(path.c_str(), "wb");
    outPath = path;
    hash = FNV_OFFSET;
    frameCount = 0;
    pending = {0, {}};
    return out != nullptr;
}

// Needs a create that returned true: `out` is used here without a test, unlike in append and
// finish.
void QV_RunRecord::writeHeader(std::uint32_t runSeed, const std::string& runSettings) {
    seed = runSeed;
    settings = runSettings;
    char line[64];
    int length = std::snprintf(line, sizeof line, "%s %d\nseed %" PRIu32 "\n", MAGIC, VERSION, seed);
    put(line, length);
    put("settings", 8);
    if (!settings.empty()) {
        put(" ", 1);
        put(settings.data(), static_cast<int>(settings.size()));
    }
    put("\nframes\n", 8);
    noteFailure(std::fflush(out) != 0);
}

void QV_RunRecord::append(const QV_InputFrame& frame) {
    if (out == nullptr) {
        return;
    }
    ++frameCount;
    // The first frame has nothing to compare with, hence the test for a count above zero. With 120
    // equal frames and then a key press, the line for the 120 is written when the key press
    // arrives.
    if (pending.count > 0 && pending.frame == frame && pending.count < MAX_STRETCH) {
        ++pending.count;
        return;
    }
    putStretch();
    pending = {1, frame};
}

bool QV_RunRecord::finish() {
    if (out == nullptr) {
        return false;
    }
    // Has to come before the closing line is formatted, since it adds the last stretch to the hash
    // printed there.
    putStretch();
    char line[64];
    const int length = std::snprintf(line, sizeof line, "end %ld %08" PRIx32 "\n", frameCount, hash);
    // Written without put, because the closing line is not part of its own hash.
    noteFailure(std::fwrite(line, 1, static_cast<std::size_t>(length), out) !=
                static_cast<std::size_t>(length));
    // Closing sends out what is still buffered, so a full disk may show up only here.
    noteFailure(std::fclose(out) != 0);
    out = nullptr;
    return !writeFailed;
}

bool QV_RunRecord::isRecording() const {
    return out != nullptr;
}

bool QV_RunRecord::hasWriteFailed() const {
    return writeFailed;
}

const std::string& QV_RunRecord::getWriteError() const {
    return writeError;
}

void QV_RunRecord::noteFailure(bool failed) {
    // Tested before writeFailed is updated below; otherwise the first message would never be
    // stored. A later success does not clear the failure.
    if (failed && !writeFailed) {
        writeError = "Recorded run '" + outPath + "' cannot be written (" + std::strerror(errno) + ")!";
    }
    writeFailed |= failed;
}

void QV_RunRecord::putStretch() {
    if (pending.count == 0) {
        return;
    }
    char line[48];
    int length = 0;
    // Stays null for a key event, which then takes the second format, with the key code right
    // after its letter.
    const char* letter = pending.frame.event == QV_InputFrame::NO_EVENT ? "-" : nullptr;
    for (const WindowEvent& window : WINDOW_EVENTS) {
        if (pending.frame.event == window.event) {
            letter = window.letter;
        }
    }
    if (letter != nullptr) {
        length = std::snprintf(line, sizeof line, "%" PRIu32 " %d %s\n", pending.count, pending.frame.ticks,
                               letter);
    } else {
        length = std::snprintf(line, sizeof line, "%" PRIu32 " %d %c%d\n", pending.count, pending.frame.ticks,
                               pending.frame.event == QV_InputFrame::KEY_DOWN ? 'd' : 'u', pending.frame.key);
    }
    put(line, length);
    // Marks the stretch as written, so another call without new frames writes nothing.
    pending.count = 0;
}

void QV_RunRecord::put(const char* text, int length) {
    hash = fnv1a(hash, text, static_cast<std::size_t>(length));
    // A short write counts as a failure. The hash has moved on by then, so it describes the
    // intended bytes.
    noteFailure(std::fwrite(text, 1, static_cast<std::size_t>(length), out) !=
                static_cast<std::size_t>(length));
}

std::uint32_t QV_RunRecord::getSeed() const {
    return seed;
}
const std::string& QV_RunRecord::getSettings() const {
    return settings;
}
