// QV_VorbisCheck: reads an Ogg Vorbis file through, page by page and packet by packet, before
// the library's decoder is given it. That decoder trusts what it has accepted: a damaged setup
// header that it takes in can make it divide by zero or read outside its tables at the first
// sound, and a damaged, missing or cut page hands the library's readers a gap they count as
// sound or a stream they loop on for ever. So a file is taken only whole and consistent: every
// page present and unchanged, its headers within the format's bounds and the decoder's needs,
// every sound packet of a mode the file defines, the sample count of every page what its
// packets give. Owns nothing; no Allegro.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class QV_VorbisCheck {
  public:
    struct Stream {
        int channels = 0;
        long rate = 0;       // samples a second
        int64_t samples = 0; // a channel's, from the start to the end of the last page
        std::string problem; // empty when the file is sound; otherwise what is wrong with it
    };
    // Whether `bytes` starts as an Ogg file does: such a file is checked, whatever its name.
    static bool looksLikeOgg(const std::string& bytes);
    // The whole file at once; the problem names the page or header and what is wrong there.
    static Stream check(const std::string& bytes);
    // The checksum of the page that lies at [begin, end) of `bytes`, as its header should hold
    // it (the field itself counted as zeros).
    static uint32_t checksumOf(const std::string& bytes, size_t begin, size_t end);
};
