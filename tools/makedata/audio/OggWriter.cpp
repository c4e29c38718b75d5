/*
 * Encodes equally long channels into one Ogg Vorbis file in a single pass. The analysis state cuts
 * the samples into blocks, the bitrate manager turns the blocks into packets, and the Ogg stream
 * gathers the packets into pages that are appended to the file. The three header packets must go
 * in before any audio, and the encoder must hear that the signal has ended before it gives up its
 * last blocks.
 */
#include "audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
// Any fixed number will do; a random one (as encoders usually pick) would change the bytes.
constexpr int STREAM_SERIAL = 0x4D4F5554;
// Frames handed to the encoder at a time.
constexpr int CHUNK_FRAMES = 4096;

// Both parts point into memory that libogg reuses, so a page has to be written before the next
// call on its stream.
void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
} // namespace

bool OggWriter::save(const std::vector<Synth::Signal>& channels, float quality, const std::string& path) {
    vorbis_info info;
    vorbis_info_init(&info);
    // An empty list starts as false, so it fails below before channels[0] is needed.
    bool sameLengths = !channels.empty();
    for (const Synth::Signal& channel : channels) {
        sameLengths = sameLengths && channel.size() == channels[0].size();
    }
    if (!sameLengths ||
        vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), Synth::RATE, quality) != 0) {
        vorbis_info_clear(&info);
        std::fprintf(stderr, "makedata: cannot encode %s\n", path.c_str());
        return false;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ARTIST", "Melange Outpost");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, STREAM_SERIAL);

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(out, page);
    }

    const std::size_t total = channels[0].size();
    std::size_t done = 0;
    bool signalEnded = false;
    while (!signalEnded) {
        // A signal of 10000 frames gives counts of 4096, 4096, 1808 and then 0, which ends the
        // loop.
        const int count = static_cast<int>(std::min<std::size_t>(CHUNK_FRAMES, total - done));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (std::size_t c = 0; c < channels.size(); ++c) {
                std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(done), count, buffer[c]);
            }
            done += count;
        }
        // A count of 0 tells the encoder that the signal has ended.
        vorbis_analysis_wrote(&dsp, count);
        signalEnded = count == 0;
        // A chunk may complete no block or several, so the encoder is drained before it gets more
        // samples.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(out, page);
                }
            }
        }
    }
    // Pageout holds packets back until a page is worth writing; this forces out what is left.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(out, page);
    }

    // The info goes last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing flushes the buffered bytes, and stream errors stick, so this one check covers the
    // opening, every write and the flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
