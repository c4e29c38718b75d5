// Every Ogg file of the data pack against damage: cut at every page boundary and inside the
// header pages, and bytes changed in the headers and in the sound packets, with each page's
// checksum made anew (so the damage gets past the page layer) and without. Each case is loaded
// as the game loads the file, as a sound or as a piece of music, in a forked child: it either loads,
// and then decodes to its end, or is refused with the bad-data message that the game stops
// with. No case may end by a signal (the decoder's division by zero, a read outside its tables
// that the sanitizers catch) or hang.
#include "ForkServer.h"
#include "OggPages.h"
#include "QV_Sample.h"
#include "QV_Stream.h"
#include "TestWorkspace.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_memfile.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Cases of changed bytes per file: the sounds are decoded whole in a few milliseconds, a piece
// of music that passes takes a tenth of a second or more to decode through.
constexpr int SOUND_FLIPS = 48;
constexpr int MUSIC_HEADER_FLIPS = 24;
constexpr int MUSIC_PACKET_FLIPS = 4;
constexpr uint32_t FLIP_SEED = 0x0995eed0;
// Cuts inside the header pages, every CUT_STRIDE bytes.
constexpr size_t CUT_STRIDE = 97;
// A child still at work after this long hangs (generous: sanitizers on a loaded machine).
constexpr unsigned CHILD_TIME_LIMIT = 30;
// Failures reported in full before the run stops.
constexpr int MAX_REPORTED = 5;

enum ChildReader : size_t { SOUND_READER, MUSIC_READER };

// ---- In the children: load the file as the game does, and print what came of it. ----

void readSound(const std::string& path) {
    std::string message;
    ALLEGRO_SAMPLE* sample = QV_Sample::decode(path, message);
    std::printf("%s\n", sample != nullptr ? "loaded" : message.c_str());
}

// As the game opens its music, then decoded through to the end, which the stream would reach
// while it plays.
void readMusic(const std::string& path) {
    QV_Stream stream(path, nullptr);
    if (!stream.isLoaded()) {
        std::printf("%s\n", stream.getProblem().c_str());
        return;
    }
    std::string bytes;
    std::string format;
    std::string message;
    QV_Sample::readSound(path, std::numeric_limits<size_t>::max(), std::numeric_limits<double>::infinity(),
                         bytes, format, message);
    ALLEGRO_FILE* file = al_open_memfile(bytes.data(), static_cast<int64_t>(bytes.size()), "r");
    ALLEGRO_SAMPLE* whole = al_load_sample_f(file, format.c_str());
    std::printf("%s\n", whole != nullptr ? "loaded" : "not decoded");
}

void prepareSound() {
    al_install_audio(); // decoding needs the addon, not a device
    al_init_acodec_addon();
}

std::unique_ptr<ForkServer>& server() {
    static std::unique_ptr<ForkServer> instance;
    return instance;
}

class OggChildrenEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        server() =
            std::make_unique<ForkServer>(std::vector<ForkServer::Reader>{readSound, readMusic}, prepareSound,
                                         TestWorkspace::freshDir("fuzz-ogg-children"), CHILD_TIME_LIMIT);
    }
    void TearDown() override { server().reset(); }
};
testing::Environment* const oggChildrenEnvironment =
    testing::AddGlobalTestEnvironment(new OggChildrenEnvironment);

// ---- In the test process. ----

struct Damaged {
    std::string name;
    std::string bytes;
};

// A whole number from 0 to n - 1, the same on every platform. n > 0.
size_t below(std::mt19937& generator, size_t n) {
    return static_cast<size_t>(generator() % n);
}

// One to four bytes changed inside [begin, end), bit flips and new values alike.
std::string changed(std::string bytes, std::mt19937& generator, size_t begin, size_t end) {
    const size_t count = 1 + below(generator, 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = begin + below(generator, end - begin);
        if (below(generator, 2) == 0) {
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(generator, 8)));
        } else {
            bytes[at] = static_cast<char>(below(generator, 256));
        }
    }
    return bytes;
}

std::vector<Damaged> damagedCopies(const std::string& bytes, bool music, uint32_t seed) {
    const std::vector<OggPages::Page> pages = OggPages::of(bytes);
    std::vector<Damaged> copies;
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        copies.push_back({"cut after page " + std::to_string(i + 1), bytes.substr(0, pages[i].end())});
    }
    // The headers span the first two pages.
    const size_t headersEnd = pages.size() > 1 ? pages[1].end() : bytes.size();
    for (size_t at = 0; at < headersEnd; at += CUT_STRIDE) {
        copies.push_back({"cut at byte " + std::to_string(at), bytes.substr(0, at)});
    }
    std::mt19937 generator(seed);
    const int headerFlips = music ? MUSIC_HEADER_FLIPS : SOUND_FLIPS / 2;
    const int packetFlips = music ? MUSIC_PACKET_FLIPS : SOUND_FLIPS / 2;
    for (int i = 0; i < headerFlips + packetFlips; ++i) {
        const bool inHeaders = i < headerFlips || pages.size() < 3;
        const std::string flipped = inHeaders ? changed(bytes, generator, 0, headersEnd)
                                              : changed(bytes, generator, headersEnd, bytes.size());
        const std::string where = inHeaders ? "headers" : "sound packets";
        copies.push_back({"bytes changed in the " + where + ", case " + std::to_string(i), flipped});
        copies.push_back({"bytes changed in the " + where + " and sealed, case " + std::to_string(i),
                          OggPages::resealed(flipped)});
    }
    return copies;
}

std::vector<std::string> packOggs() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(TestWorkspace::dataDir())) {
        if (entry.path().extension() == ".ogg") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void fuzz(bool music) {
    const std::string folder = TestWorkspace::freshDir(music ? "fuzz-ogg-music" : "fuzz-ogg-sound");
    int failures = 0;
    int loaded = 0;
    int refused = 0;
    uint32_t seed = FLIP_SEED;
    for (const std::string& original : packOggs()) {
        // Each as the game plays it: the musics streamed, the sounds decoded whole.
        if ((original.find("/musics/") != std::string::npos) != music) {
            continue;
        }
        for (const Damaged& copy : damagedCopies(TestWorkspace::readFile(original), music, ++seed)) {
            const std::string path = folder + "damaged.ogg";
            TestWorkspace::writeFile(path, copy.bytes);
            const ForkServer::Outcome outcome = server()->run(music ? MUSIC_READER : SOUND_READER, path);
            const bool ok =
                outcome.exited && outcome.exitCode == 0 &&
                (outcome.out == "loaded\n" || outcome.out.rfind("File '" + path + "' has bad data", 0) == 0);
            loaded += ok && outcome.out == "loaded\n" ? 1 : 0;
            refused += ok && outcome.out != "loaded\n" ? 1 : 0;
            if (!ok && ++failures <= MAX_REPORTED) {
                const std::string kept = folder + "failure-" + std::to_string(failures) + ".ogg";
                TestWorkspace::writeFile(kept, copy.bytes);
                ADD_FAILURE() << original << ", " << copy.name << " (kept as " << kept
                              << "): " << outcome.describe() << "\nprinted: " << outcome.out;
            }
            if (failures > MAX_REPORTED) {
                return;
            }
        }
    }
    // Both ways are met: the damage is not all refused at the door, nor all let through.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}
} // namespace

TEST(OggFuzz, EverySoundLoadsAndDecodesOrStopsWithBadData) {
    fuzz(false);
}

TEST(OggFuzz, EveryPieceOfMusicOpensAndDecodesOrStopsWithBadData) {
    fuzz(true);
}
