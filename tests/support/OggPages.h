// OggPages: where the pages of an Ogg file lie, for tests that cut or damage one, and the file
// sealed again afterwards (each page's checksum made anew), so that the damage reaches the
// decoder past the page layer's own check. Holds nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class OggPages {
  public:
    struct Page {
        size_t begin;  // byte offset in the file
        size_t header; // bytes of its header and segment table
        size_t body;   // bytes of its packets' data
        size_t end() const { return begin + header + body; }
    };
    // The whole pages at the file's start, up to the first that is damaged or cut.
    static std::vector<Page> of(const std::string& bytes);
    // `bytes` with the checksum of each of those pages computed again.
    static std::string resealed(std::string bytes);
};
