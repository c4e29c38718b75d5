/*
 * Frames are painted on small canvases of their own and pasted into one large sheet, which is then
 * written as an image with a short text file describing its grid.
 */
#include "image/SpriteSheet.h"

#include "pack/PackFiles.h"

#include <cstdio>
#include <fstream>

SpriteSheet::SpriteSheet(int r, int c, int w, int h)
    : rows(r), columns(c), frameWidth(w), frameHeight(h), sheet(c * w, r * h) {}

Painter SpriteSheet::blankFrame() const {
    return Painter(frameWidth, frameHeight);
}

void SpriteSheet::put(int index, const Painter& picture) {
    // With 4 columns, index 6 lands in column 2 of row 1.
    sheet.paste(picture, (index % columns) * frameWidth, (index / columns) * frameHeight);
}

void SpriteSheet::paintFrame(int index, const std::function<void(Painter&)>& paint) {
    Painter picture = blankFrame();
    paint(picture);
    put(index, picture);
}

bool SpriteSheet::save(const std::string& dataDir, const std::string& path) const {
    if (!sheet.save(dataDir + path + PackFiles::SHEET_PICTURE)) {
        return false;
    }
    const std::string datPath = dataDir + path + PackFiles::SHEET_FRAMES;
    std::ofstream dat(datPath);
    dat << rows << " rows\n"
        << columns << " columns\n"
        << frameWidth << " width\n"
        << frameHeight << " height\n";
    // A file that could not be opened fails the stream too, so the open needs no separate test.
    if (!dat) {
        std::fprintf(stderr, "makedata: cannot write %s\n", datPath.c_str());
        return false;
    }
    return true;
}
