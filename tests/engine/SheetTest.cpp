// Sheets: which pieces are wholly transparent (the maps skip drawing those) and the per-pixel
// opacity of hit tests, both taken from the alpha the image was loaded with, beyond the image
// too when the grid is larger than it.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Bitmap.h"
#include "QV_Sheet.h"
#include "TestWorkspace.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
constexpr int SIDE = 4; // pixels of a piece

// A loaded image handing its texture and alpha over, as sprites and maps do.
class LoadedImage : public QV_Bitmap {
  public:
    using QV_Bitmap::QV_Bitmap;
    std::shared_ptr<QV_Sheet> cut(int rows, int columns, bool keepOpacity) {
        return std::make_shared<QV_Sheet>(std::move(image), std::move(alphaPlane), rows, columns, SIDE, SIDE,
                                          static_cast<long long>(rows) * columns, keepOpacity,
                                          EngineApp::get().getDisplay(), "sheet.dat");
    }
};

// A 3 x 2 grid of pieces: 0 opaque, 1 transparent, 2 transparent but for one pixel of alpha 1
// at its top left, 3 transparent but for its last pixel, 4 and 5 transparent.
ALLEGRO_COLOR paintPieces(int x, int y) {
    const int piece = (y / SIDE) * 3 + x / SIDE;
    const int px = x % SIDE;
    const int py = y % SIDE;
    if (piece == 0 || (piece == 3 && px == SIDE - 1 && py == SIDE - 1)) {
        return ImageFixture::indexColor(piece);
    }
    if (piece == 2 && px == 0 && py == 0) {
        return al_map_rgba(0, 0, 0, 1);
    }
    return al_map_rgba(0, 0, 0, 0);
}
} // namespace

TEST(Sheet, BlankPiecesAreThoseWithNoPixelOfAnyOpacity) {
    const std::string path = TestWorkspace::freshDir("sheet-blank") + "pieces.png";
    ImageFixture::writeImage(path, 3 * SIDE, 2 * SIDE, paintPieces);
    // A third row of pieces lies beyond the image: it reads transparent.
    LoadedImage image(path, EngineApp::get().getDisplay(), nullptr);
    const std::shared_ptr<QV_Sheet> sheet = image.cut(3, 3, true);
    const bool blank[9] = {false, true, false, false, true, true, true, true, true};
    for (int piece = 0; piece < 9; ++piece) {
        EXPECT_EQ(sheet->isBlank(piece), blank[piece]) << "piece " << piece;
    }
    EXPECT_TRUE(sheet->isOpaque(2, 0, 0)) << "alpha 1 counts";
    EXPECT_FALSE(sheet->isOpaque(2, 1, 0));
    EXPECT_TRUE(sheet->isOpaque(3, SIDE - 1, SIDE - 1));
    EXPECT_FALSE(sheet->isOpaque(6, 0, 0)) << "beyond the image";
}

TEST(Sheet, AnOpaqueImageHasNoBlankPieceAndIsOpaqueWithinEveryPiece) {
    const std::string path = TestWorkspace::freshDir("sheet-opaque") + "solid.png";
    ImageFixture::writeGrid(path, 2, 2, SIDE, SIDE);
    for (bool grown : {false, true}) {
        LoadedImage image(path, EngineApp::get().getDisplay(), nullptr);
        ASSERT_TRUE(image.isOpaque());
        const int rows = grown ? 3 : 2;
        const std::shared_ptr<QV_Sheet> sheet = image.cut(rows, 2, true);
        for (int piece = 0; piece < 4; ++piece) {
            EXPECT_FALSE(sheet->isBlank(piece)) << "piece " << piece << (grown ? ", grown" : "");
            EXPECT_TRUE(sheet->isOpaque(piece, SIDE - 1, 0)) << "piece " << piece << (grown ? ", grown" : "");
            EXPECT_FALSE(sheet->isOpaque(piece, SIDE, 0)) << "outside the piece";
        }
        if (grown) {
            EXPECT_TRUE(sheet->isBlank(4));
            EXPECT_FALSE(sheet->isOpaque(5, 0, 0));
        }
    }
}

TEST(Sheet, SolidPiecesAndTheBoxAroundThePaintedPixels) {
    const std::string path = TestWorkspace::freshDir("sheet-boxes") + "pieces.png";
    ImageFixture::writeImage(path, 3 * SIDE, 2 * SIDE, paintPieces);
    LoadedImage image(path, EngineApp::get().getDisplay(), nullptr);
    const std::shared_ptr<QV_Sheet> sheet = image.cut(3, 3, false);
    struct Case {
        int piece;
        bool solid;
        QV_Sheet::Box box;
    } cases[] = {
        {0, true, {0, 0, SIDE, SIDE}},
        {1, false, {0, 0, 0, 0}},
        {2, false, {0, 0, 1, 1}}, // one pixel of alpha 1 is painted
        {3, false, {SIDE - 1, SIDE - 1, 1, 1}},
        {6, false, {0, 0, 0, 0}}, // beyond the image
    };
    for (const Case& c : cases) {
        const QV_Sheet::Box& box = sheet->paintedBox(c.piece);
        EXPECT_EQ(sheet->isSolid(c.piece), c.solid) << "piece " << c.piece;
        EXPECT_EQ(box.x, c.box.x) << "piece " << c.piece;
        EXPECT_EQ(box.y, c.box.y) << "piece " << c.piece;
        EXPECT_EQ(box.width, c.box.width) << "piece " << c.piece;
        EXPECT_EQ(box.height, c.box.height) << "piece " << c.piece;
    }

    // An opaque image is solid throughout, but for what a grid larger than it adds.
    const std::string solidPath = TestWorkspace::freshDir("sheet-boxes-solid") + "solid.png";
    ImageFixture::writeGrid(solidPath, 2, 2, SIDE, SIDE);
    LoadedImage opaque(solidPath, EngineApp::get().getDisplay(), nullptr);
    const std::shared_ptr<QV_Sheet> grown = opaque.cut(3, 2, false);
    EXPECT_TRUE(grown->isSolid(3));
    EXPECT_EQ(grown->paintedBox(3).width, SIDE);
    EXPECT_FALSE(grown->isSolid(4));
    EXPECT_EQ(grown->paintedBox(4).width, 0);
}
