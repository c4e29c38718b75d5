// The text readers against hostile files: every truncation and thousands of seeded mutations of
// the data pack's own files, read by the configuration reader in this process and by the sprite
// data, map and stage data readers in forked children. A file either loads, and then what it
// holds stays inside its tables, or stops with the bad-data message and exit code 1; no reader
// crashes, hangs or reads outside its tables (the sanitizer build watches the last).
#include "EngineApp.h"
#include "ForkServer.h"
#include "Mutator.h"
#include "QV_Keyboard.h"
#include "QV_Map.h"
#include "QV_Sheet.h"
#include "QV_Sprite.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"
#include "pack/StageFiles.h"
#include "world/Stage.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Mutated files per seed file. A case in a child costs several milliseconds (a fork and the
// exit of a process of a hundred libraries), so the counts keep the whole run near a minute
// plain on two cores; the configuration is read in this process, far faster.
constexpr int CONFIG_CASES = 10000;
constexpr int SPRITE_CASES = 400;
constexpr int MAP_CASES = 600;
constexpr int STAGE_CASES = 600;
// Base seeds of the mutator, one per reader; case i of its seed file s uses base + s x stride + i.
constexpr uint32_t CONFIG_SEED = 0x0c0f1600;
constexpr uint32_t SPRITE_SEED = 0x5e7d0000;
constexpr uint32_t MAP_SEED = 0x3a900000;
constexpr uint32_t STAGE_SEED = 0x57a60000;
constexpr uint32_t SEED_STRIDE = 1000000;
// Truncation: at every length of the first CUT_HEAD bytes (every header and the first rows)
// and of the last CUT_TAIL, and every CUT_STRIDE bytes in between.
constexpr size_t CUT_HEAD = 128;
constexpr size_t CUT_TAIL = 8;
constexpr size_t CUT_STRIDE = 32;
// A child still reading after this long hangs (generous: sanitizers on a loaded machine).
constexpr unsigned CHILD_TIME_LIMIT = 20;
// Seconds the configuration fuzz may take, about a second at work: past this a read hangs.
constexpr unsigned CONFIG_TIME_LIMIT = 300;
// The UTF-8 byte-order mark an editor may put before the first tag.
const std::string UTF8_BOM = "\xEF\xBB\xBF";
// Failures reported in full per reader before its run stops.
constexpr int MAX_REPORTED = 5;
// Characters of a failing file shown in the report.
constexpr size_t SHOWN_FILE = 400;
// Points a side of the lattice of pixel tests laid over a loaded sprite's hit box.
constexpr int HIT_LATTICE = 12;
// Waves of a stage that the game plays.
constexpr int WAVES = 10;

enum ChildReader : size_t { SPRITE_READER, MAP_READER, STAGE_READER };

// ---- In the children: read one file and print what it holds, one "name value" a line. ----

void fact(const char* name, long long value) {
    std::printf("%s %lld\n", name, value);
}

// Frames the game selects from each seed sheet, by the sheet's path: as many as the pack's own
// file describes, which is at least what the game draws. Filled before the server forks.
std::map<std::string, int>& framesSelected() {
    static std::map<std::string, int> table;
    return table;
}

void readSprite(const std::string& sheetPath) {
    QV_Sprite sprite(sheetPath, nullptr, 0, 0, nullptr, QV_Sprite::HitMode::HIT_FIRST_FRAME);
    // As the game's loaders do: a sheet with fewer frames than are selected stops here.
    const int selected = framesSelected()[sheetPath];
    sprite.requireFrames(selected);
    const long long rows = sprite.getRows();
    const long long columns = sprite.getColumns();
    const long long width = sprite.getWidth();
    const long long height = sprite.getHeight();
    long long badFrames = 0;
    for (long long i = 0; i < std::max<long long>(rows * columns, selected); ++i) {
        ALLEGRO_BITMAP* frame = sprite.getFrame(static_cast<int>(i));
        if (frame == nullptr || al_get_bitmap_width(frame) != width ||
            al_get_bitmap_height(frame) != height) {
            ++badFrames;
        }
    }
    // Pixel tests over the whole hit box, edges included, read the sheet's opacity table.
    long long hits = 0;
    for (int i = 0; i <= HIT_LATTICE; ++i) {
        for (int j = 0; j <= HIT_LATTICE; ++j) {
            const float px = static_cast<float>(-width / 2 + width * i / HIT_LATTICE);
            const float py = static_cast<float>(-height / 2 + height * j / HIT_LATTICE);
            hits += sprite.hitTest(px, py) ? 1 : 0;
        }
    }
    fact("rows", rows);
    fact("columns", columns);
    fact("width", width);
    fact("height", height);
    fact("badFrames", badFrames);
    fact("hits", hits);
}

// Opens the map's tables to the fuzz test.
class MapProbe : public QV_Map {
  public:
    using QV_Map::QV_Map;

    void report() {
        long long minCell = LLONG_MAX;
        long long maxCell = LLONG_MIN;
        for (int cell : cells) {
            minCell = std::min<long long>(minCell, cell);
            maxCell = std::max<long long>(maxCell, cell);
        }
        long long badTiles = 0;
        for (int i = 0; i < tileCount; ++i) {
            if (tiles[i] == nullptr || al_get_bitmap_width(tiles[i]) != tileWidth ||
                al_get_bitmap_height(tiles[i]) != tileHeight) {
                ++badTiles;
            }
        }
        fact("rows", rows);
        fact("columns", columns);
        fact("tileWidth", tileWidth);
        fact("tileHeight", tileHeight);
        fact("tileRows", tileRows);
        fact("tileColumns", tileColumns);
        fact("tileCount", tileCount);
        fact("tilesCut", sheet->getCount());
        fact("badTiles", badTiles);
        fact("cells", static_cast<long long>(cells.size()));
        fact("minCell", minCell);
        fact("maxCell", maxCell);
        fact("mapWidth", getMapWidth());
        fact("mapHeight", getMapHeight());
    }
};

void readMap(const std::string& imagePath) {
    MapProbe map(imagePath, nullptr, 1);
    map.report();
}

// Built once in the server from a whole stage folder; each child reads a data file into it.
Stage* preparedStage = nullptr;

void readStage(const std::string& dataPath) {
    preparedStage->loadStageData(dataPath);
    long long negativeCounts = 0;
    long long badFlags = 0;
    long long badTotals = 0;
    for (int wave = 0; wave < WAVES; ++wave) {
        long long total = 0;
        for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
            const int count = preparedStage->getEnemiesNumber(kind, wave);
            const int flag = preparedStage->getEnemiesShield(kind, wave);
            negativeCounts += count < 0 ? 1 : 0;
            badFlags += flag != 0 && flag != 1 ? 1 : 0;
            total += count;
        }
        badTotals += preparedStage->getTotalEnemies(wave) != total ? 1 : 0;
    }
    fact("negativeCounts", negativeCounts);
    fact("badFlags", badFlags);
    fact("badTotals", badTotals);
}

// ---- In the test process. ----

std::string fuzzDir(const std::string& name) {
    return TestWorkspace::freshDir("fuzz-" + name);
}

void copyFromPack(const std::string& packFile, const std::string& to) {
    fs::copy_file(TestWorkspace::dataDir() + packFile, to, fs::copy_options::overwrite_existing);
}

// The seed files of the children's readers, each beside the image its reader needs.
struct ChildSeed {
    std::string name;
    std::string text;
    std::string readPath; // what the reader is given
    std::string dataPath; // where a case's file goes, as the bad-data message names it
};

std::vector<ChildSeed>& seeds(ChildReader reader) {
    static std::vector<ChildSeed> table[3];
    return table[reader];
}

std::string stageFolder() {
    return TestWorkspace::root() + "fixtures/fuzz-stage/";
}

// The pack's image `packImage` (a PNG) copied into `dir`, with its seed data file beside it.
ChildSeed imageSeed(const std::string& packImage, const std::string& dataExtension, const std::string& dir) {
    const std::string pack = fs::path(packImage).replace_extension().string();
    const std::string image = dir + fs::path(packImage).filename().string();
    copyFromPack(packImage, image);
    return {pack + dataExtension, TestWorkspace::readFile(TestWorkspace::dataDir() + pack + dataExtension),
            image, fs::path(image).replace_extension(dataExtension).string()};
}

// Copies the seed files and their images out of the data pack; no Allegro is involved.
void prepareSeeds() {
    for (ChildReader reader : {SPRITE_READER, MAP_READER, STAGE_READER}) {
        seeds(reader).clear();
    }
    for (const char* sheet : {"objects/cannons.png", "objects/lights.png", "objects/enemies/hunter.png",
                              "objects/player/cannon.png"}) {
        seeds(SPRITE_READER)
            .push_back(imageSeed(sheet, ".dat", fuzzDir("sprite-" + fs::path(sheet).stem().string())));
        std::istringstream grid(seeds(SPRITE_READER).back().text);
        int rows = 0;
        int columns = 0;
        std::string label;
        grid >> rows >> label >> columns;
        framesSelected()[seeds(SPRITE_READER).back().readPath] = rows * columns;
    }
    seeds(MAP_READER).push_back(imageSeed("stages/0/l1.png", ".map", fuzzDir("map")));
    const std::string dir = fuzzDir("stage");
    for (const char* file :
         {"bg.png", "l0.png", "l0.map", "l1.png", "l1.map", "lh.png", "lh.map", "data.dat"}) {
        copyFromPack(std::string("stages/0/") + file, dir + file);
    }
    for (const char* stage : {"stages/0/data.dat", "stages/7/data.dat"}) {
        seeds(STAGE_READER)
            .push_back({stage, TestWorkspace::readFile(TestWorkspace::dataDir() + stage), dir + "case.dat",
                        dir + "case.dat"});
    }
}

// In the server, before the first child.
void prepareStage() {
    preparedStage = new Stage(stageFolder(), nullptr);
}

// The one server of the children: forked before any test opens the display.
std::unique_ptr<ForkServer>& server() {
    static std::unique_ptr<ForkServer> instance;
    return instance;
}

class ChildrenEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        prepareSeeds();
        server() =
            std::make_unique<ForkServer>(std::vector<ForkServer::Reader>{readSprite, readMap, readStage},
                                         prepareStage, fuzzDir("children"), CHILD_TIME_LIMIT);
    }
    void TearDown() override { server().reset(); }
};
testing::Environment* const childrenEnvironment = testing::AddGlobalTestEnvironment(new ChildrenEnvironment);

using Facts = std::map<std::string, long long>;

Facts parseFacts(const std::string& text) {
    Facts facts;
    std::istringstream in(text);
    std::string name;
    long long value = 0;
    while (in >> name >> value) {
        facts[name] = value;
    }
    return facts;
}

// What went wrong with one file: empty when it was handled soundly.
struct Verdict {
    bool loaded = false;
    std::string problem;
};

void require(std::string& problems, bool ok, const std::string& what) {
    if (!ok) {
        problems += what + "; ";
    }
}

// A missing fact reads LLONG_MIN, which fails every check below.
long long get(const Facts& facts, const char* name) {
    const auto found = facts.find(name);
    return found != facts.end() ? found->second : LLONG_MIN;
}

std::string spriteProblems(const Facts& f) {
    std::string p;
    require(p, get(f, "rows") > 0 && get(f, "columns") > 0, "frame grid not positive");
    require(p, get(f, "width") > 0 && get(f, "height") > 0, "frame size not positive");
    require(p, get(f, "badFrames") == 0, "frames missing or of the wrong size");
    require(p, get(f, "hits") >= 0, "the pixel tests did not finish");
    return p;
}

std::string mapProblems(const Facts& f) {
    std::string p;
    const long long rows = get(f, "rows");
    const long long columns = get(f, "columns");
    const long long tileCount = get(f, "tileCount");
    require(p, rows > 0 && columns > 0, "grid not positive");
    require(p, get(f, "tileWidth") > 0 && get(f, "tileHeight") > 0, "tile size not positive");
    require(p, get(f, "tileRows") > 0 && get(f, "tileColumns") > 0, "tile grid not positive");
    require(p, tileCount > 0 && tileCount <= get(f, "tileRows") * get(f, "tileColumns"),
            "tile count outside the tiles image's grid");
    require(p, get(f, "tilesCut") == tileCount && get(f, "badTiles") == 0,
            "tiles missing or of the wrong size");
    require(p, get(f, "cells") == rows * columns, "cell table not rows x columns");
    require(p, get(f, "minCell") >= 0 && get(f, "maxCell") < tileCount, "a cell outside 0 .. tile count - 1");
    require(p, get(f, "mapWidth") == columns * get(f, "tileWidth"), "map width overflows");
    require(p, get(f, "mapHeight") == rows * get(f, "tileHeight"), "map height overflows");
    return p;
}

std::string stageProblems(const Facts& f) {
    std::string p;
    require(p, get(f, "negativeCounts") == 0, "a negative number of craft");
    require(p, get(f, "badFlags") == 0, "a shield flag other than 0 or 1");
    require(p, get(f, "badTotals") == 0, "a wave's total overflows");
    return p;
}

// Loaded with sound contents, or the bad-data stop naming the file; anything else is a fault.
Verdict readInChild(ChildReader reader, const ChildSeed& seed, const std::string& text) {
    using FactsCheck = std::string (*)(const Facts&);
    static const FactsCheck CHECKS[] = {spriteProblems, mapProblems, stageProblems};
    TestWorkspace::writeFile(seed.dataPath, text);
    const ForkServer::Outcome outcome = server()->run(reader, seed.readPath);
    Verdict verdict;
    if (outcome.exited && outcome.exitCode == 0) {
        verdict.loaded = true;
        verdict.problem = CHECKS[reader](parseFacts(outcome.out));
    } else if (!(outcome.exited && outcome.exitCode == 1 &&
                 outcome.err == "Error: File '" + seed.dataPath + "' has bad data!\n")) {
        verdict.problem = outcome.describe();
    }
    return verdict;
}

// The file as a C string literal, cut short.
std::string shown(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < SHOWN_FILE; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += std::string("\\") + static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (text.size() > SHOWN_FILE ? "\"..." : "\"");
}

// Truncations of `text`, then `mutated` mutations of it, through `check`. Prints the
// counts and the time taken.
void fuzz(const std::string& reader, const std::string& text, int mutated, uint32_t baseSeed,
          const std::function<Verdict(const std::string&)>& check) {
    const auto start = std::chrono::steady_clock::now();
    int cases = 0;
    int loaded = 0;
    int failures = 0;
    auto judge = [&](const std::string& file, const std::string& name) {
        const Verdict verdict = check(file);
        ++cases;
        loaded += verdict.loaded ? 1 : 0;
        if (!verdict.problem.empty()) {
            ++failures;
            ADD_FAILURE() << reader << ", " << name << ": " << verdict.problem << "\nfile: " << shown(file);
        }
        return failures < MAX_REPORTED;
    };
    bool going = true;
    int cuts = 0;
    for (size_t length = 0; length <= text.size() && going; ++length) {
        if (length <= CUT_HEAD || length + CUT_TAIL >= text.size() || length % CUT_STRIDE == 0) {
            going = judge(text.substr(0, length), "cut to " + std::to_string(length) + " bytes");
            ++cuts;
        }
    }
    for (int i = 0; i < mutated && going; ++i) {
        const uint32_t caseSeed = baseSeed + static_cast<uint32_t>(i);
        going = judge(Mutator(caseSeed).mutate(text), "mutator seed " + std::to_string(caseSeed));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ fuzz     ] " << reader << ": " << cases << " cases (" << cuts << " cuts, " << mutated
              << " mutated), " << loaded << " loaded, " << cases - loaded << " stopped, in " << seconds
              << " s" << std::endl;
}

void fuzzChild(const std::string& name, ChildReader reader, int mutated, uint32_t baseSeed) {
    ASSERT_NE(server(), nullptr);
    uint32_t seed = baseSeed;
    for (const ChildSeed& file : seeds(reader)) {
        fuzz(name + " from " + file.name, file.text, mutated, seed,
             [&](const std::string& text) { return readInChild(reader, file, text); });
        seed += SEED_STRIDE;
    }
}

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The seed file of `reader` with some of its whitespace tokens (numbered from 0) replaced,
// its blanks and line breaks kept.
std::string seedWith(ChildReader reader, const std::map<size_t, std::string>& replaced,
                     size_t seedIndex = 0) {
    const std::string& seed = seeds(reader)[seedIndex].text;
    std::string text;
    size_t token = 0;
    size_t at = 0;
    while (at < seed.size()) {
        if (std::isspace(static_cast<unsigned char>(seed[at])) != 0) {
            text += seed[at++];
            continue;
        }
        const size_t end = std::min(seed.find_first_of(" \t\r\n", at), seed.size());
        const auto found = replaced.find(token++);
        text += found != replaced.end() ? found->second : seed.substr(at, end - at);
        at = end;
    }
    return text;
}
} // namespace

// What the configuration reader left in the settings: empty when they are sound.
std::string configProblems(EngineApp& app) {
    std::string p;
    require(p, app.getScreenResolution() >= 0 && app.getScreenResolution() < QV_Game::RESOLUTION_COUNT,
            "a resolution outside the table");
    for (int key : {app.getKeyLeft(), app.getKeyRight(), app.getKeyUp(), app.getKeyDown(), app.getKeyFire1(),
                    app.getKeyFire2(), app.getKeyFire3()}) {
        require(p, key >= 0 && key < QV_Keyboard::KEY_COUNT, "a binding outside the keyboard tables");
    }
    for (int volume : {app.getMusicVolume(), app.getSoundVolume()}) {
        require(p, volume >= 0 && volume <= QV_Game::MAX_VOLUME, "a volume outside 0 to 10");
    }
    return p;
}

TEST(ReaderFuzz, ConfigurationKeepsAResolutionRowAndBindingsInsideTheKeyboardTables) {
    EngineApp& app = EngineApp::get();
    const std::string dir = fuzzDir("config");
    const std::string path = dir + "config.cfg";
    app.restoreStartValues();
    ASSERT_TRUE(app.writeConfig(path));
    const std::string written = TestWorkspace::readFile(path);
    // A reader that blocks or never reaches the end of its input fails here instead of hanging.
    TimeLimit::start(CONFIG_TIME_LIMIT, "the configuration fuzz");
    uint32_t seed = CONFIG_SEED;
    for (const std::string& text : {written, written + "\n[debug]\n1\n", UTF8_BOM + written}) {
        fuzz("configuration", text, CONFIG_CASES, seed, [&](const std::string& file) {
            TestWorkspace::writeFile(path, file);
            app.restoreStartValues();
            Verdict verdict;
            verdict.loaded = app.readConfig(path);
            require(verdict.problem, verdict.loaded, "an existing file reported unreadable");
            verdict.problem += configProblems(app);
            return verdict;
        });
        seed += SEED_STRIDE;
    }
    // What may stand at config.cfg besides a file: each is refused, without blocking, and left
    // as it is.
    const std::pair<const char*, std::function<void(const std::string&)>> others[] = {
        {"a fifo", [](const std::string& at) { mkfifo(at.c_str(), 0600); }},
        {"a link to /dev/zero", [](const std::string& at) { fs::create_symlink("/dev/zero", at); }},
        {"a link to /dev/urandom", [](const std::string& at) { fs::create_symlink("/dev/urandom", at); }},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }},
    };
    for (const auto& [name, make] : others) {
        fs::remove_all(path);
        make(path);
        const fs::file_type kind = fs::symlink_status(path).type();
        app.restoreStartValues();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.readConfig(path)) << name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(configProblems(app), "") << name;
        EXPECT_EQ(fs::symlink_status(path).type(), kind) << name;
    }
    TimeLimit::stop();
    app.restoreStartValues();
}

TEST(ReaderFuzz, SpriteDataLoadsWholeFrameTablesOrStops) {
    fuzzChild("sprite data", SPRITE_READER, SPRITE_CASES, SPRITE_SEED);
}

TEST(ReaderFuzz, MapLoadsCellsInsideItsTilesOrStops) {
    fuzzChild("map", MAP_READER, MAP_CASES, MAP_SEED);
}

TEST(ReaderFuzz, StageDataLoadsAPlayableWaveTableOrStops) {
    fuzzChild("stage data", STAGE_READER, STAGE_CASES, STAGE_SEED);
}

// Files of the kinds the fuzz found breaking a reader, each now read soundly: they name what
// they once did.
TEST(ReaderRegression, FilesThatOnceBrokeAReaderLoadOrStop) {
    ASSERT_NE(server(), nullptr);
    // Tokens of the seed files: sprite data "rows _ columns _ width _ height _"; map "rows _
    // columns _ ..."; stage data "kinds waves values name name label count flag ...".
    struct Case {
        const char* name;
        ChildReader reader;
        std::string text;
        bool loads;
        size_t seed = 0; // of the reader's seed files: 1 is the light sheet, of which one frame is drawn
    } cases[] = {
        {"a shield flag of 2 was loaded, and a wave armed count x flag", STAGE_READER,
         seedWith(STAGE_READER, {{7, "2"}}), false},
        {"a shield flag near the int limit overflowed count x flag", STAGE_READER,
         seedWith(STAGE_READER, {{7, "1756327277"}}), false},
        {"a count at the int limit overflowed the wave's total", STAGE_READER,
         seedWith(STAGE_READER, {{6, "2147483647"}}), false},
        {"half a billion kinds reserved a 40 GB table before reading it", STAGE_READER,
         seedWith(STAGE_READER, {{0, "499495362"}}), false},
        {"two billion waves", STAGE_READER, seedWith(STAGE_READER, {{1, "2147483647"}}), false},
        {"two billion map rows", MAP_READER, seedWith(MAP_READER, {{0, "2147483647"}}), false},
        {"a sheet of 23000 x 23000 pixels took 2 GB in memory", SPRITE_READER,
         seedWith(SPRITE_READER, {{0, "1"}, {2, "1"}, {4, "23000"}, {6, "23000"}}, 1), false, 1},
        {"a sheet one pixel wider than the largest texture", SPRITE_READER,
         seedWith(SPRITE_READER, {{0, "1"}, {2, "1"}, {4, "16385"}, {6, "1"}}, 1), false, 1},
        {"a sheet as wide as the largest texture", SPRITE_READER,
         seedWith(SPRITE_READER, {{0, "1"}, {2, "1"}, {4, "16384"}, {6, "1"}}, 1), true, 1},
        {"two billion rows of frames overflowed rows x columns", SPRITE_READER,
         seedWith(SPRITE_READER, {{0, "2147483647"}}), false},
        {"268 million frames of one pixel, half a kilobyte of sub-bitmap each", SPRITE_READER,
         seedWith(SPRITE_READER, {{0, "16384"}, {2, "16384"}, {4, "1"}, {6, "1"}}), false},
        {"270000 columns of 8192-pixel tiles wrapped the world's width", MAP_READER,
         "1 rows 270000 columns 8192 tw 32 th 1 tr 1 tc 1 count grid" + repeated(" 0", 270000), false},
        {"268 million tiles of one pixel", MAP_READER,
         seedWith(MAP_READER, {{4, "1"}, {6, "1"}, {8, "16384"}, {10, "16384"}, {12, "268435456"}}), false},
    };
    for (const Case& c : cases) {
        const Verdict verdict = readInChild(c.reader, seeds(c.reader)[c.seed], c.text);
        EXPECT_EQ(verdict.problem, "") << c.name;
        EXPECT_EQ(verdict.loaded, c.loads) << c.name;
    }
}
