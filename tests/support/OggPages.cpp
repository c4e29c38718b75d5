/*
 * Walks an Ogg file from its first byte, page by page, and writes new checksums into the pages
 * found. Resealing relies on the walk returning only pages that lie wholly inside the bytes.
 */
#include "OggPages.h"

#include "QV_VorbisCheck.h"

#include <cstdint>

namespace {
constexpr size_t PAGE_HEADER_BYTES = 27;
constexpr size_t CRC_AT = 22; // where a page keeps its checksum
} // namespace

std::vector<OggPages::Page> OggPages::of(const std::string& bytes) {
    std::vector<Page> pages;
    size_t at = 0;
    // The subtraction cannot wrap, because `at` only moves to a page end already checked against
    // the size.
    while (bytes.size() - at >= PAGE_HEADER_BYTES && bytes.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < PAGE_HEADER_BYTES + segments) {
            break;
        }
        Page page{at, PAGE_HEADER_BYTES + segments, 0};
        for (size_t i = 0; i < segments; ++i) {
            // Segment sizes of 255, 255 and 10 give a body of 520 bytes.
            page.body += static_cast<unsigned char>(bytes[at + PAGE_HEADER_BYTES + i]);
        }
        if (page.end() > bytes.size()) {
            break;
        }
        pages.push_back(page);
        at = page.end();
    }
    return pages;
}

std::string OggPages::resealed(std::string bytes) {
    for (const Page& page : of(bytes)) {
        const uint32_t crc = QV_VorbisCheck::checksumOf(bytes, page.begin, page.end());
        for (size_t i = 0; i < 4; ++i) {
            // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
            bytes[page.begin + CRC_AT + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
        }
    }
    return bytes;
}
