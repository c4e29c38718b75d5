// The check an Ogg Vorbis file passes before the decoder is given it: the pack's own files pass,
// with the length the decoder gives them; a file cut anywhere, a page changed, lost or out of
// place, and headers that the decoder would accept to its harm are refused, each saying what is
// wrong.
#include "EngineApp.h"
#include "OggPages.h"
#include "QV_VorbisCheck.h"
#include "TestWorkspace.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
std::string packFile(const std::string& name) {
    return TestWorkspace::readFile(TestWorkspace::dataDir() + name);
}

// Where a header packet starts: its type byte and "vorbis".
size_t headerAt(const std::string& bytes, char type) {
    return bytes.find(std::string(1, type) + "vorbis");
}
} // namespace

TEST(VorbisCheckAccepts, EveryOggOfThePackWithTheLengthTheDecoderGives) {
    EngineApp::get(); // the sound library, which decodes
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestWorkspace::dataDir())) {
        if (entry.path().extension() != ".ogg") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ++files;
        const QV_VorbisCheck::Stream stream = QV_VorbisCheck::check(TestWorkspace::readFile(entry.path()));
        EXPECT_EQ(stream.problem, "");
        ALLEGRO_SAMPLE* decoded = al_load_sample(entry.path().c_str());
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(stream.samples, static_cast<int64_t>(al_get_sample_length(decoded)));
        EXPECT_EQ(stream.rate, static_cast<long>(al_get_sample_frequency(decoded)));
        EXPECT_EQ(stream.channels, static_cast<int>(al_get_channel_count(al_get_sample_channels(decoded))));
        al_destroy_sample(decoded);
    }
    EXPECT_GT(files, 0) << "no Ogg file in the pack";
}

TEST(VorbisCheckRefuses, CutOrDamagedFilesSayingWhatIsWrong) {
    const std::string sound = packFile("sounds/menu.ogg"); // three pages: identification, setup, sound
    const std::string music = packFile("musics/menu.ogg"); // hundreds of pages
    const std::vector<OggPages::Page> soundPages = OggPages::of(sound);
    const std::vector<OggPages::Page> musicPages = OggPages::of(music);
    ASSERT_EQ(soundPages.size(), 3u);
    ASSERT_GT(musicPages.size(), 10u);
    using Change = std::function<std::string()>;
    const struct Case {
        const char* name;
        Change make;
        const char* problem;
    } cases[] = {
        {"empty", [] { return std::string(); }, "the file is empty"},
        {"not an Ogg file", [] { return std::string("RIFF....WAVEfmt "); },
         "page 1 is cut short or not a page"},
        {"cut after its headers", [&] { return sound.substr(0, soundPages[1].end()); },
         "the file is cut short"},
        {"cut inside its last page", [&] { return sound.substr(0, sound.size() - 1); },
         "page 3 is cut short"},
        {"cut inside a page header", [&] { return music.substr(0, musicPages[2].begin + 10); },
         "page 3 is cut short or not a page"},
        {"a byte changed, its page not sealed again",
         [&] {
             std::string damaged = sound;
             damaged[soundPages[2].begin + soundPages[2].header + 5] ^= 0x10;
             return damaged;
         },
         "page 3 does not match its checksum"},
        {"a page lost",
         [&] { return music.substr(0, musicPages[4].begin) + music.substr(musicPages[5].begin); },
         "page 5 is not the page that follows page 4"},
        {"bytes after the last page", [&] { return sound + "junk"; }, "bytes follow the last page"},
        {"three channels",
         [&] {
             std::string damaged = sound;
             damaged[headerAt(sound, 1) + 11] = 3;
             return OggPages::resealed(damaged);
         },
         "3 channels, where 1 or 2 are played"},
        {"a codebook's sync pattern changed",
         [&] {
             std::string damaged = sound;
             damaged[headerAt(sound, 5) + 8] ^= 0x01; // after the type, "vorbis" and the book count
             return OggPages::resealed(damaged);
         },
         "setup header: codebook 0 lost its sync pattern"},
        // The library's decoder takes this setup header in and then divides by zero in the
        // first sound packet.
        {"a codebook that the decoder takes and divides by zero on",
         [&] {
             std::string damaged = sound;
             damaged[soundPages[1].begin + soundPages[1].header + 684] ^= 0x04;
             return OggPages::resealed(damaged);
         },
         "setup header: codebook 12 does not make a complete code"},
        {"headers alone, closed as a stream",
         [&] {
             std::string damaged = sound.substr(0, soundPages[1].end());
             damaged[soundPages[1].begin + 5] |= 0x04; // the last page's flag
             return OggPages::resealed(damaged);
         },
         "the file holds no sound"},
        {"a page's sample count changed",
         [&] {
             std::string damaged = music;
             damaged[musicPages[5].begin + 6] ^= 0x01;
             return OggPages::resealed(damaged);
         },
         "page 6 counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QV_VorbisCheck::Stream stream = QV_VorbisCheck::check(c.make());
        EXPECT_EQ(stream.problem.substr(0, std::string(c.problem).size()), c.problem) << stream.problem;
    }
}

// Cut at any page's end but the last, a file has lost its end: the decoder would take what is
// there, and a piece of music cut after its headers would be looped on for ever.
TEST(VorbisCheckRefuses, AFileCutAtAnyPageBoundary) {
    const std::string music = packFile("musics/play.ogg");
    const std::vector<OggPages::Page> pages = OggPages::of(music);
    ASSERT_EQ(pages.back().end(), music.size());
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        const QV_VorbisCheck::Stream stream = QV_VorbisCheck::check(music.substr(0, pages[i].end()));
        ASSERT_EQ(stream.problem, "the file is cut short") << "cut after page " << i + 1;
    }
}
