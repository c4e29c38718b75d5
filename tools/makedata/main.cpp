// makedata: generates the game's whole data pack from our own code, deterministically.
// Usage: makedata <data folder> <glyph font.ttf> <monospaced glyph font.ttf>
//                 [--contact-sheet <file.png>] [--icons <folder>]
// The pack's mark file is written last: a folder holds a whole pack only once it is there.
#include "audio/SoundMaker.h"
#include "font/FontMaker.h"
#include "image/ContactSheet.h"
#include "image/GameIcon.h"
#include "image/ScreenMaker.h"
#include "image/SheetMaker.h"
#include "stage/StageMaker.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// The game looks for this file to tell its data pack from any other folder named data.
const char* const PACK_MARK = "melange-outpost.pack";
// The name the desktop's icons are installed under: the game's command.
const char* const ICON_NAME = "melange-outpost";

bool writePackMark(const std::string& dataDir) {
    std::ofstream out(dataDir + PACK_MARK, std::ios::trunc);
    out << "Melange Outpost data pack\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "makedata: cannot write %s%s\n", dataDir.c_str(), PACK_MARK);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s <data folder> <font.ttf> <mono font.ttf> [--contact-sheet <file.png>]"
                     " [--icons <folder>]\n",
                     argv[0]);
        return 2;
    }
    const std::string dataDir = std::string(argv[1]) + "/";
    std::string contactSheet;
    std::string iconFolder;
    for (int i = 4; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--contact-sheet") {
            contactSheet = argv[i + 1];
        } else if (std::string(argv[i]) == "--icons") {
            iconFolder = argv[i + 1];
        }
    }
    // No display is needed: everything is drawn into memory bitmaps.
    if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
        !al_init_primitives_addon()) {
        std::fprintf(stderr, "makedata: Allegro could not be initialised\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    std::filesystem::create_directories(dataDir);
    std::filesystem::remove(dataDir + PACK_MARK);

    if (!FontMaker::makeAll(dataDir, argv[2], argv[3])) {
        return 1;
    }
    if (!SoundMaker::makeAll(dataDir)) {
        return 1;
    }
    if (!StageMaker::makeAll(dataDir)) {
        return 1;
    }
    if (!SheetMaker::makeAll(dataDir) || !ScreenMaker::makeAll(dataDir, argv[2]) ||
        !GameIcon::makeWindowIcon(dataDir)) {
        return 1;
    }
    if (!iconFolder.empty() && !GameIcon::makeDesktopIcons(iconFolder, ICON_NAME)) {
        return 1;
    }
    if (!contactSheet.empty() && !ContactSheet::write(dataDir, contactSheet)) {
        return 1;
    }
    return writePackMark(dataDir) ? 0 : 1;
}
