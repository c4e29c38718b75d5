#include "QV_VorbisCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
// ---- The page layer ----
constexpr size_t PAGE_HEADER_BYTES = 27; // before the segment table
constexpr uint8_t FLAG_CONTINUED = 0x01; // the page's first packet began on the page before
constexpr uint8_t FLAG_FIRST = 0x02;     // the stream's first page
constexpr uint8_t FLAG_LAST = 0x04;      // the stream's last page
constexpr uint8_t LACING_MORE = 255;     // a segment of 255 bytes: its packet goes on
constexpr size_t CRC_AT = 22;            // where a page keeps its checksum
constexpr int64_t NO_GRANULE = -1;       // a page on which no packet ends

// ---- The headers ----
constexpr int ID_HEADER = 1;
constexpr int COMMENT_HEADER = 3;
constexpr int SETUP_HEADER = 5;
constexpr size_t ID_HEADER_BYTES = 30;
constexpr int MAX_CHANNELS = 2; // the game mixes mono and stereo
constexpr long MIN_RATE = 8000; // samples a second: below this no sound of the game's
constexpr long MAX_RATE = 192000;
constexpr int MIN_BLOCK_EXPONENT = 6; // blocks of 64 to 8192 samples
constexpr int MAX_BLOCK_EXPONENT = 13;
constexpr uint32_t CODEBOOK_SYNC = 0x564342;
constexpr int MAX_CODEWORD_BITS = 32;
constexpr int FLOOR1_MAX_POSTS = 65; // the two ends and at most 63 between them
constexpr int MAX_RESIDUE_TYPE = 2;

// The format's checksum of a page: CRC-32 of polynomial 0x04c11db7, unreflected, start 0.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t little32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int64_t little64(const unsigned char* p) {
    return static_cast<int64_t>(static_cast<uint64_t>(little32(p)) | static_cast<uint64_t>(little32(p + 4))
                                                                         << 32);
}

// The bits needed to write `value`: 0 for 0, 1 for 1, 2 for 2 and 3, and so on.
int bitsFor(uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

// A packet's bits, lowest first in each byte, as the format packs them. Reading past the end
// gives zeros and marks the packet as ended early.
class Bits {
  public:
    explicit Bits(const std::string& packetP) : packet(packetP) {}
    uint32_t read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at >= packet.size() * 8) {
                over = true;
                return 0;
            }
            const auto byte = static_cast<unsigned char>(packet[at / 8]);
            value |= static_cast<uint32_t>((byte >> (at % 8)) & 1u) << i;
        }
        return value;
    }
    bool skip(uint64_t count) {
        if (count > packet.size() * 8 - std::min<uint64_t>(at, packet.size() * 8)) {
            over = true;
            return false;
        }
        at += count;
        return true;
    }
    bool isOver() const { return over; }

  private:
    const std::string& packet;
    uint64_t at = 0; // in bits
    bool over = false;
};

// What the sound packets are checked against.
struct Setup {
    int blockSizes[2] = {0, 0};
    std::vector<bool> longModes; // each mode's block flag
    int channels = 0;
};

struct Book {
    uint32_t dimensions;
    uint32_t entries;
    bool hasValues; // a lookup table: needed where the book's entries stand for vectors
};

// The header's start: its type and "vorbis".
bool isHeader(const std::string& packet, int type) {
    return packet.size() >= 7 && static_cast<unsigned char>(packet[0]) == type &&
           packet.compare(1, 6, "vorbis") == 0;
}

std::string checkIdHeader(const std::string& packet, Setup& setup, QV_VorbisCheck::Stream& stream) {
    if (packet.size() < ID_HEADER_BYTES || !isHeader(packet, ID_HEADER)) {
        return "the first packet is not a Vorbis identification header";
    }
    const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
    if (little32(p + 7) != 0) {
        return "Vorbis version " + std::to_string(little32(p + 7)) + ", not 0";
    }
    stream.channels = p[11];
    stream.rate = static_cast<long>(little32(p + 12));
    if (stream.channels < 1 || stream.channels > MAX_CHANNELS) {
        return std::to_string(stream.channels) + " channels, where 1 or 2 are played";
    }
    if (stream.rate < MIN_RATE || stream.rate > MAX_RATE) {
        return "a rate of " + std::to_string(stream.rate) + " samples a second";
    }
    const int shortExponent = p[28] & 0x0f;
    const int longExponent = p[28] >> 4;
    if (shortExponent < MIN_BLOCK_EXPONENT || longExponent > MAX_BLOCK_EXPONENT ||
        shortExponent > longExponent) {
        return "block sizes out of bounds";
    }
    if ((p[29] & 1) == 0) {
        return "the identification header lacks its framing bit";
    }
    setup.blockSizes[0] = 1 << shortExponent;
    setup.blockSizes[1] = 1 << longExponent;
    setup.channels = stream.channels;
    return "";
}

std::string checkCommentHeader(const std::string& packet) {
    if (!isHeader(packet, COMMENT_HEADER)) {
        return "the second packet is not a Vorbis comment header";
    }
    // The vendor's text, then a count of comments, each a length and its text.
    const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
    uint64_t at = 7;
    auto lengthFits = [&](uint64_t& length) {
        if (at + 4 > packet.size()) {
            return false;
        }
        length = little32(p + at);
        at += 4;
        return length <= packet.size() - at;
    };
    uint64_t length = 0;
    if (!lengthFits(length)) {
        return "the comment header ends early";
    }
    at += length;
    if (at + 4 > packet.size()) {
        return "the comment header ends early";
    }
    const uint32_t comments = little32(p + at);
    at += 4;
    for (uint32_t i = 0; i < comments; ++i) {
        if (!lengthFits(length)) {
            return "the comment header ends early";
        }
        at += length;
    }
    if (at >= packet.size() || (p[at] & 1) == 0) {
        return "the comment header lacks its framing bit";
    }
    return "";
}

// The largest r whose dimensions-th power is at most `entries`: how many values a lookup of
// type 1 holds.
uint64_t lookupValues(uint32_t entries, uint32_t dimensions) {
    uint64_t r = 1;
    auto fits = [&](uint64_t base) {
        uint64_t power = 1;
        for (uint32_t i = 0; i < dimensions; ++i) {
            power *= base;
            if (power > entries) {
                return false;
            }
        }
        return true;
    };
    while (fits(r + 1)) {
        ++r;
    }
    return r;
}

// A book's codewords must make a complete prefix code (one alone may be any length): the room
// their lengths fill, in units of 2^-32.
struct CodeFill {
    uint64_t filled = 0;
    uint32_t used = 0;

    void add(uint32_t length) {
        filled += uint64_t{1} << (MAX_CODEWORD_BITS - length);
        ++used;
    }
    bool isComplete() const { return used == 1 || (used > 1 && filled == uint64_t{1} << MAX_CODEWORD_BITS); }
};

// The codeword lengths in order, as runs of one length each, the lengths rising.
std::string readLengthRuns(Bits& bits, const Book& book, CodeFill& code) {
    uint32_t length = bits.read(5) + 1;
    for (uint32_t entry = 0; entry < book.entries && !bits.isOver(); ++length) {
        const uint32_t run = bits.read(bitsFor(book.entries - entry));
        if (length > static_cast<uint32_t>(MAX_CODEWORD_BITS) || run > book.entries - entry) {
            return "has codeword lengths out of bounds";
        }
        for (uint32_t i = 0; i < run; ++i) {
            code.add(length);
        }
        entry += run;
    }
    return "";
}

// The codeword lengths one by one; in a sparse book only the entries flagged as used have one.
void readLengthList(Bits& bits, const Book& book, CodeFill& code) {
    const bool sparse = bits.read(1) != 0;
    for (uint32_t entry = 0; entry < book.entries && !bits.isOver(); ++entry) {
        if (!sparse || bits.read(1) != 0) {
            code.add(bits.read(5) + 1);
        }
    }
}

// The book's lookup table of vector values, skipped over: its type and its length are checked.
std::string skipLookup(Bits& bits, Book& book) {
    const uint32_t lookup = bits.read(4);
    book.hasValues = lookup != 0;
    if (lookup > 2) {
        return "has lookup type " + std::to_string(lookup);
    }
    if (lookup == 0) {
        return "";
    }
    bits.read(32); // minimum and step, as the format's floats
    bits.read(32);
    const uint32_t valueBits = bits.read(4) + 1;
    bits.read(1); // whether the values add up along a vector
    const uint64_t values =
        lookup == 1 ? lookupValues(book.entries, book.dimensions) : uint64_t{book.entries} * book.dimensions;
    return bits.skip(values * valueBits) ? "" : "ends early";
}

std::string checkCodebook(Bits& bits, Book& book) {
    if (bits.read(24) != CODEBOOK_SYNC) {
        return "lost its sync pattern";
    }
    book.dimensions = bits.read(16);
    book.entries = bits.read(24);
    // The decoder's own bound, past which it refuses the book.
    if (book.dimensions < 1 || book.entries < 1 || bitsFor(book.dimensions) + bitsFor(book.entries) > 24) {
        return "has " + std::to_string(book.dimensions) + " dimensions and " + std::to_string(book.entries) +
               " entries";
    }
    CodeFill code;
    if (bits.read(1) != 0) {
        std::string problem = readLengthRuns(bits, book, code);
        if (!problem.empty()) {
            return problem;
        }
    } else {
        readLengthList(bits, book, code);
    }
    if (!code.isComplete()) {
        return "does not make a complete code";
    }
    return skipLookup(bits, book);
}

std::string checkFloor(Bits& bits, const std::vector<Book>& books) {
    const uint32_t type = bits.read(16);
    if (type != 1) {
        // Type 0 is an early form that no encoder of today writes.
        return "is of type " + std::to_string(type) + ", where only type 1 is played";
    }
    const uint32_t partitions = bits.read(5);
    std::vector<uint32_t> partitionClass(partitions);
    uint32_t classes = 0;
    for (uint32_t& c : partitionClass) {
        c = bits.read(4);
        classes = std::max(classes, c + 1);
    }
    std::vector<uint32_t> classDimensions(classes);
    for (uint32_t c = 0; c < classes; ++c) {
        classDimensions[c] = bits.read(3) + 1;
        const uint32_t subclasses = bits.read(2);
        if (subclasses != 0 && bits.read(8) >= books.size()) {
            return "names a codebook it lacks";
        }
        for (uint32_t s = 0; s < (1u << subclasses); ++s) {
            const uint32_t book = bits.read(8);
            if (book != 0 && book - 1 >= books.size()) {
                return "names a codebook it lacks";
            }
        }
    }
    bits.read(2); // the multiplier
    const uint32_t rangeBits = bits.read(4);
    // Where the floor's line bends, each at most once: two posts at one place make a segment
    // of no length.
    std::vector<uint32_t> posts = {0, 1u << rangeBits};
    for (const uint32_t c : partitionClass) {
        for (uint32_t i = 0; i < classDimensions[c]; ++i) {
            posts.push_back(bits.read(static_cast<int>(rangeBits)));
            if (posts.size() > static_cast<size_t>(FLOOR1_MAX_POSTS)) {
                return "has too many posts";
            }
        }
    }
    std::sort(posts.begin(), posts.end());
    if (std::adjacent_find(posts.begin(), posts.end()) != posts.end()) {
        return "has two posts at one place";
    }
    return "";
}

std::string checkResidue(Bits& bits, const std::vector<Book>& books, const Setup& setup) {
    const uint32_t type = bits.read(16);
    if (type > static_cast<uint32_t>(MAX_RESIDUE_TYPE)) {
        return "is of type " + std::to_string(type);
    }
    const uint32_t begin = bits.read(24);
    const uint32_t end = bits.read(24);
    bits.read(24); // the partition size, less one
    const uint32_t classifications = bits.read(6) + 1;
    const uint32_t classBook = bits.read(8);
    // Type 2 codes the channels interleaved, as one vector of all their halves of a block.
    const int vectors = type == 2 ? setup.channels : 1;
    if (begin > end || end > static_cast<uint32_t>(vectors * setup.blockSizes[1] / 2)) {
        return "covers more than a block";
    }
    if (classBook >= books.size()) {
        return "names a codebook it lacks";
    }
    // The class book's entries are read as digits of `classifications`, one per dimension:
    // every number those digits can make must be an entry.
    uint64_t combinations = 1;
    for (uint32_t i = 0; i < books[classBook].dimensions; ++i) {
        combinations *= classifications;
        if (combinations > books[classBook].entries) {
            return "has a class book too small for its classes";
        }
    }
    std::vector<uint32_t> cascades(classifications);
    for (uint32_t& cascade : cascades) {
        cascade = bits.read(3);
        if (bits.read(1) != 0) {
            cascade |= bits.read(5) << 3;
        }
    }
    for (const uint32_t cascade : cascades) {
        for (int stage = 0; stage < 8; ++stage) {
            if ((cascade & (1u << stage)) == 0) {
                continue;
            }
            const uint32_t book = bits.read(8);
            // Its entries stand for vectors of values.
            if (book >= books.size() || !books[book].hasValues) {
                return "names a codebook it lacks or one without values";
            }
        }
    }
    return "";
}

std::string checkMapping(Bits& bits, uint32_t floors, uint32_t residues, const Setup& setup) {
    if (bits.read(16) != 0) {
        return "is of a type other than 0";
    }
    const uint32_t submaps = bits.read(1) != 0 ? bits.read(4) + 1 : 1;
    if (bits.read(1) != 0) {
        const uint32_t steps = bits.read(8) + 1;
        const int channelBits = bitsFor(static_cast<uint64_t>(setup.channels - 1));
        for (uint32_t i = 0; i < steps; ++i) {
            const uint32_t magnitude = bits.read(channelBits);
            const uint32_t angle = bits.read(channelBits);
            if (magnitude == angle || magnitude >= static_cast<uint32_t>(setup.channels) ||
                angle >= static_cast<uint32_t>(setup.channels)) {
                return "couples channels it does not have";
            }
        }
    }
    if (bits.read(2) != 0) {
        return "has its reserved bits set";
    }
    if (submaps > 1) {
        for (int channel = 0; channel < setup.channels; ++channel) {
            if (bits.read(4) >= submaps) {
                return "names a submap it lacks";
            }
        }
    }
    for (uint32_t i = 0; i < submaps; ++i) {
        bits.read(8); // unused
        if (bits.read(8) >= floors || bits.read(8) >= residues) {
            return "names a floor or residue it lacks";
        }
    }
    return "";
}

// The setup header's message for item `i` of a kind that has `problem`: the header ran out
// first, whatever the item's problem seemed.
std::string setupFailure(const Bits& bits, const std::string& what, uint32_t i, const std::string& problem) {
    return bits.isOver() ? "the setup header ends early"
                         : "setup header: " + what + " " + std::to_string(i) + " " + problem;
}

// `count` items of one kind, each checked by `checkItem` and named by its number when it fails.
template <class CheckItem>
std::string checkEach(Bits& bits, const std::string& what, uint32_t count, CheckItem checkItem) {
    for (uint32_t i = 0; i < count; ++i) {
        const std::string problem = checkItem(i);
        if (!problem.empty() || bits.isOver()) {
            return setupFailure(bits, what, i, problem);
        }
    }
    return "";
}

// The modes, each a block size and a mapping, then the header's framing bit.
std::string checkModes(Bits& bits, uint32_t mappings, Setup& setup) {
    const uint32_t modes = bits.read(6) + 1;
    for (uint32_t i = 0; i < modes; ++i) {
        const bool longBlocks = bits.read(1) != 0;
        const uint32_t window = bits.read(16);
        const uint32_t transform = bits.read(16);
        if (window != 0 || transform != 0 || bits.read(8) >= mappings) {
            return setupFailure(bits, "mode", i, "is not one the format defines");
        }
        setup.longModes.push_back(longBlocks);
    }
    if (bits.read(1) != 1 || bits.isOver()) {
        return "the setup header lacks its framing bit";
    }
    return "";
}

std::string checkSetupHeader(const std::string& packet, Setup& setup) {
    if (!isHeader(packet, SETUP_HEADER)) {
        return "the third packet is not a Vorbis setup header";
    }
    Bits bits(packet);
    bits.skip(7 * 8);
    std::vector<Book> books(bits.read(8) + 1);
    std::string problem = checkEach(bits, "codebook", static_cast<uint32_t>(books.size()),
                                    [&](uint32_t i) { return checkCodebook(bits, books[i]); });
    if (!problem.empty()) {
        return problem;
    }
    const uint32_t transforms = bits.read(6) + 1;
    for (uint32_t i = 0; i < transforms; ++i) {
        if (bits.read(16) != 0) {
            return setupFailure(bits, "time transform", i, "is not 0");
        }
    }
    const uint32_t floors = bits.read(6) + 1;
    problem = checkEach(bits, "floor", floors, [&](uint32_t) { return checkFloor(bits, books); });
    if (!problem.empty()) {
        return problem;
    }
    const uint32_t residues = bits.read(6) + 1;
    problem =
        checkEach(bits, "residue", residues, [&](uint32_t) { return checkResidue(bits, books, setup); });
    if (!problem.empty()) {
        return problem;
    }
    const uint32_t mappings = bits.read(6) + 1;
    problem = checkEach(bits, "mapping", mappings,
                        [&](uint32_t) { return checkMapping(bits, floors, residues, setup); });
    if (!problem.empty()) {
        return problem;
    }
    return checkModes(bits, mappings, setup);
}

// A sound packet's block size, in samples; 0 for a packet that is not a sound packet of one of
// the file's modes.
int blockSizeOf(const std::string& packet, const Setup& setup) {
    Bits bits(packet);
    if (bits.read(1) != 0) {
        return 0;
    }
    const uint32_t mode = bits.read(bitsFor(setup.longModes.size() - 1));
    if (bits.isOver() || mode >= setup.longModes.size()) {
        return 0;
    }
    return setup.blockSizes[setup.longModes[mode] ? 1 : 0];
}

// Follows the packets as the pages deliver them: the three headers, then the sound, counting
// the samples each sound packet adds (the second half of the block before and the first half of
// its own).
class PacketReader {
  public:
    explicit PacketReader(QV_VorbisCheck::Stream& streamP) : stream(streamP) {}

    std::string take(const std::string& packet) {
        ++count;
        if (count == 1) {
            return checkIdHeader(packet, setup, stream);
        }
        if (count == 2) {
            return checkCommentHeader(packet);
        }
        if (count == 3) {
            return checkSetupHeader(packet, setup);
        }
        if (packet.empty()) {
            return ""; // the format lets an encoder leave a packet empty: no sound
        }
        const int block = blockSizeOf(packet, setup);
        if (block == 0) {
            return "sound packet " + std::to_string(count - 3) + " is of no mode of the file";
        }
        if (previousBlock != 0) {
            samples += previousBlock / 4 + block / 4;
        }
        previousBlock = block;
        return "";
    }
    int getCount() const { return count; }
    int64_t getSamples() const { return samples; }

  private:
    QV_VorbisCheck::Stream& stream;
    Setup setup;
    int count = 0;
    int previousBlock = 0;
    int64_t samples = 0;
};

// Walks the pages of one stream in order: each page's frame (its header, length and checksum),
// its place in the stream, the packets its segments end, and the samples its granule position
// counts. Every step gives "" when the page is good, else the problem.
class PageWalker {
  public:
    explicit PageWalker(QV_VorbisCheck::Stream& stream) : packets(stream) {}

    // The page-th page (from 0), at `at` of `bytes`; its length in `pageBytes`.
    std::string take(const std::string& bytes, size_t at, uint32_t page, size_t& pageBytes) {
        const std::string where = "page " + std::to_string(page + 1);
        if (lastPageSeen) {
            return "bytes follow the last page";
        }
        std::string problem = checkFrame(bytes, at, page, where, pageBytes);
        if (problem.empty()) {
            const auto* header = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
            problem = checkPlace(header, page, where);
            bool packetEnded = false;
            if (problem.empty()) {
                problem = takeSegments(header, where, packetEnded);
            }
            if (problem.empty()) {
                problem = checkGranule(little64(header + 6), packetEnded, where);
            }
        }
        return problem;
    }

    // After the last page: the samples of the whole stream, and whether it ended whole.
    std::string finish(int64_t& samples) const {
        if (!lastPageSeen || packetOpen) {
            return "the file is cut short";
        }
        samples = lastGranule - std::max<int64_t>(offset, 0);
        return samples <= 0 ? "the file holds no sound" : "";
    }

  private:
    // A whole page with its segment table, matching its checksum.
    static std::string checkFrame(const std::string& bytes, size_t at, uint32_t page,
                                  const std::string& where, size_t& pageBytes) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        if (bytes.size() - at < PAGE_HEADER_BYTES || bytes.compare(at, 4, "OggS") != 0 ||
            bytes.size() - at < PAGE_HEADER_BYTES + data[at + 26]) {
            return bytes.compare(at, 4, "OggS") == 0 || page == 0 ? where + " is cut short or not a page"
                                                                  : where + " is not a page";
        }
        const unsigned char* header = data + at;
        const size_t segments = header[26];
        size_t bodyBytes = 0;
        for (size_t i = 0; i < segments; ++i) {
            bodyBytes += header[PAGE_HEADER_BYTES + i];
        }
        pageBytes = PAGE_HEADER_BYTES + segments + bodyBytes;
        if (bytes.size() - at < pageBytes) {
            return where + " is cut short";
        }
        if (little32(header + CRC_AT) != QV_VorbisCheck::checksumOf(bytes, at, at + pageBytes)) {
            return where + " does not match its checksum";
        }
        return "";
    }

    // The page's version and flags, and that it follows the page before in the one stream.
    std::string checkPlace(const unsigned char* header, uint32_t page, const std::string& where) {
        const uint8_t flags = header[5];
        if (header[4] != 0 || (flags & ~(FLAG_CONTINUED | FLAG_FIRST | FLAG_LAST)) != 0) {
            return where + " is of another version of the format";
        }
        if (((flags & FLAG_FIRST) != 0) != (page == 0)) {
            return where + (page == 0 ? " does not start the stream" : " starts a second stream");
        }
        if (page > 0 && (little32(header + 14) != serial || little32(header + 18) != sequence + 1)) {
            return where + " is not the page that follows page " + std::to_string(page);
        }
        serial = little32(header + 14);
        sequence = little32(header + 18);
        if (((flags & FLAG_CONTINUED) != 0) != packetOpen) {
            return where + " does not continue the packet before it";
        }
        lastPageSeen = (flags & FLAG_LAST) != 0;
        return "";
    }

    // Gathers the segments into packets and hands on each packet that ends on the page.
    std::string takeSegments(const unsigned char* header, const std::string& where, bool& packetEnded) {
        const size_t segments = header[26];
        const unsigned char* body = header + PAGE_HEADER_BYTES + segments;
        for (size_t i = 0; i < segments; ++i) {
            const unsigned char lacing = header[PAGE_HEADER_BYTES + i];
            packet.append(reinterpret_cast<const char*>(body), lacing);
            body += lacing;
            if (lacing == LACING_MORE) {
                continue;
            }
            std::string problem = packets.take(packet);
            if (!problem.empty()) {
                return problem;
            }
            packet.clear();
            packetEnded = true;
            // The first page holds the identification header alone, and the setup header
            // ends its page: the sound starts on a page of its own.
            if ((packets.getCount() == 1 || packets.getCount() == 3) && i + 1 != segments) {
                return where + " holds more than its header";
            }
        }
        packetOpen = segments > 0 && header[PAGE_HEADER_BYTES + segments - 1] == LACING_MORE;
        return "";
    }

    std::string checkGranule(int64_t granule, bool packetEnded, const std::string& where) {
        if (!packetEnded) {
            return granule != NO_GRANULE ? where + " counts samples where no packet ends" : "";
        }
        if (packets.getCount() <= 3) {
            return granule != 0 ? where + " counts samples in the headers" : "";
        }
        if (!offsetKnown && !lastPageSeen) {
            // A stream may start at a later sample (cut from a longer one): later pages count
            // from there.
            offset = granule - packets.getSamples();
            offsetKnown = true;
            lastGranule = granule;
            return "";
        }
        const int64_t counted = packets.getSamples() + offset;
        // The last page may end the sound early: the last block's samples past the end.
        if (lastPageSeen ? granule < lastGranule || granule > counted : granule != counted) {
            return where + " counts " + std::to_string(granule) + " samples where its packets give " +
                   std::to_string(counted);
        }
        lastGranule = granule;
        return "";
    }

    PacketReader packets;
    std::string packet;      // the packet being gathered across segments and pages
    bool packetOpen = false; // it goes on past the page before
    bool lastPageSeen = false;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    int64_t offset = 0; // the first granule less the samples counted up to it
    bool offsetKnown = false;
    int64_t lastGranule = 0;
};
} // namespace

uint32_t QV_VorbisCheck::checksumOf(const std::string& bytes, size_t begin, size_t end) {
    uint32_t crc = 0;
    for (size_t i = begin; i < end; ++i) {
        const auto byte =
            i >= begin + CRC_AT && i < begin + CRC_AT + 4 ? 0 : static_cast<unsigned char>(bytes[i]);
        crc = (crc << 8) ^ crcTable()[((crc >> 24) & 0xff) ^ byte];
    }
    return crc;
}

bool QV_VorbisCheck::looksLikeOgg(const std::string& bytes) {
    return bytes.compare(0, 4, "OggS") == 0;
}

QV_VorbisCheck::Stream QV_VorbisCheck::check(const std::string& bytes) {
    Stream stream;
    if (bytes.empty()) {
        stream.problem = "the file is empty";
        return stream;
    }
    PageWalker pages(stream);
    size_t at = 0;
    for (uint32_t page = 0; at < bytes.size() && stream.problem.empty(); ++page) {
        size_t pageBytes = 0;
        stream.problem = pages.take(bytes, at, page, pageBytes);
        at += pageBytes;
    }
    if (stream.problem.empty()) {
        stream.problem = pages.finish(stream.samples);
    }
    return stream;
}
