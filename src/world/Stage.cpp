#include "world/Stage.h"

#include "QV_Display.h"
#include "QV_Map.h"
#include "QV_PlainBatch.h"
#include "QV_Util.h"
#include "pack/StageFiles.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace {
constexpr uint8_t OPAQUE = 255;
// Pixels a piece of the sky reaches over each of its edges.
constexpr float PIECE_OVERLAP = 1.0f / 64;
} // namespace

Stage::Stage(std::string folderP, QV_Display* displayP)
    : QV_Bitmap(displayP), folder(std::move(folderP)), scrollX(0), scrollY(0), enemyKinds(0), waves(0),
      valuesPerWave(0) {
    stageName = "";
    constexpr QV_Map::Tiles LATER = QV_Map::Tiles::LATER;
    layer0 =
        std::make_unique<QV_Map>(folder + StageFiles::FAR_LAYER, displayP, StageFiles::FAR_PARALLAX, LATER);
    layer1 = std::make_unique<QV_Map>(folder + StageFiles::MAIN_LAYER, displayP, 1, LATER);
    layerH = std::make_unique<QV_Map>(folder + StageFiles::FRONT_LAYER, displayP, 1, LATER);
    for (QV_Map* map : {layer0.get(), layer1.get(), layerH.get()}) {
        map->setScrollXP(&scrollX);
        map->setScrollYP(&scrollY);
    }
    loadStageData(folder + StageFiles::WAVE_TABLE);
    scrollY = 0;
    scrollX = 0;
    // The background is one strip wide: stretched, it fills the screen's width exactly. Without a
    // display (a headless load in memory bitmaps) there is no width to fill.
    if (display != nullptr) {
        scaleX = static_cast<float>(display->getWidth());
    }
}

// Defaulted here because unique_ptr can only delete a complete QV_Map, which the header merely
// declares.
Stage::~Stage() = default;

void Stage::loadPictures() {
    if (hasPictures()) {
        return;
    }
    loadBitmap(folder + StageFiles::BACKGROUND);
    for (QV_Map* map : {layer0.get(), layer1.get(), layerH.get()}) {
        map->restoreTiles();
    }
}

void Stage::releasePictures() {
    releaseBitmap();
    for (QV_Map* map : {layer0.get(), layer1.get(), layerH.get()}) {
        map->releaseTiles();
    }
}

std::vector<std::string> Stage::imagePaths(const std::string& folder) {
    return {folder + StageFiles::BACKGROUND, folder + StageFiles::FAR_LAYER, folder + StageFiles::MAIN_LAYER,
            folder + StageFiles::FRONT_LAYER};
}

void Stage::loadStageData(const std::string& path) {
    ALLEGRO_DISPLAY* errorDisplay = display != nullptr ? display->getDisplay() : nullptr;
    std::ifstream in(path);
    if (!in.is_open()) {
        QV_Util::fatalError(errorDisplay, "File '" + path + "' not found!");
    }
    in >> enemyKinds >> waves >> valuesPerWave;
    // The rest of the first line, with the blank(s) before the name.
    std::getline(in, stageName);
    if (!in || enemyKinds < StageFiles::KINDS || waves < StageFiles::WAVES ||
        valuesPerWave != StageFiles::VALUES_PER_WAVE) {
        QV_Util::fatalError(errorDisplay, "File '" + path + "' has bad data!");
    }
    // Grown as it is read: a header promising more than the file holds stops at the file's end
    // instead of reserving the promised table first.
    enemies.clear();
    std::string label;
    for (int kind = 0; kind < enemyKinds; ++kind) {
        in >> label;
        for (int wave = 0; wave < waves; ++wave) {
            int craft = 0;
            int shield = 0;
            in >> craft >> shield;
            // The shield flag multiplies the number of craft when a wave is armed.
            if (!in || craft < 0 || craft > MAX_CRAFT || (shield != 0 && shield != 1)) {
                QV_Util::fatalError(errorDisplay, "File '" + path + "' has bad data!");
            }
            enemies.push_back(craft);
            enemies.push_back(shield);
        }
    }
}

void Stage::run() {
    if (!enable) {
        return;
    }
    // Lower limits first: in a world narrower than the screen the upper one wins.
    if (scrollX < 0) {
        scrollX = 0;
    }
    // On a 1024-pixel display a 3000-pixel map stops the camera at 1976; an 800-pixel map gives
    // -224, which replaces the 0 set above.
    const float maxX = static_cast<float>(layer1->getMapWidth() - display->getWidth());
    if (scrollX > maxX) {
        scrollX = maxX;
    }
    if (scrollY < 0) {
        scrollY = 0;
    }
    // The height is the bitmap base class's, not the display's: if it reports 700, a 900-pixel map
    // stops scrollY at 200.
    const float maxY = static_cast<float>(layer1->getMapHeight() - QV_Bitmap::getHeight());
    if (scrollY > maxY) {
        scrollY = maxY;
    }
}

void Stage::draw() {
    if (enable) {
        QV_Bitmap::draw();
    }
}

void Stage::drawBehindCraft() {
    if (!enable) {
        return;
    }
    drawSky();
    QV_Map* const overFar[] = {layer1.get(), layerH.get()};
    layer0->drawUnder(overFar, 2);
    QV_Map* const overMain[] = {layerH.get()};
    layer1->drawUnder(overMain, 1);
}

void Stage::drawSky() {
    checkValues();
    QV_Util::Region seen{};
    // An opaque sky is left out where the layers hide it; any other is drawn whole.
    if (angle != 0 || !isOpaque() || alpha != OPAQUE || !QV_Util::targetRegion(seen)) {
        QV_Bitmap::draw();
        return;
    }
    QV_Map* const layers[] = {layer0.get(), layer1.get(), layerH.get()};
    const float skyLeft = std::max(seen.left, x - centerX * scaleX);
    const float skyTop = std::max(seen.top, y - centerY * scaleY);
    const float skyRight =
        std::min(seen.right, x + (static_cast<float>(al_get_bitmap_width(bitmap)) - centerX) * scaleX);
    const float skyBottom =
        std::min(seen.bottom, y + (static_cast<float>(al_get_bitmap_height(bitmap)) - centerY) * scaleY);
    // Row by row of the main layer's cells, and between one edge of the layers' cells and the
    // next, the sky is drawn where none of the layers paints over it. Each piece reaches a
    // little over its neighbours, so that no pixel between two falls through: drawn twice
    // without blending, a pixel of the sky stays as it was.
    const QV_Util::OpaqueBatch batch;
    const QV_PlainBatch plain(isWhiteTint());
    for (float top = skyTop; top < skyBottom;) {
        const float bottom = std::min(skyBottom, layer1->nextEdgeDown(top));
        float runLeft = skyLeft;
        for (float left = skyLeft; left < skyRight;) {
            float right = skyRight;
            for (QV_Map* map : layers) {
                right = std::min(right, map->nextEdgeRight(left));
            }
            if (QV_Map::paintOver(layers, 3, seen, left, top, right, bottom)) {
                drawSkyPiece(seen, runLeft, top, left, bottom);
                runLeft = right;
            }
            left = right;
        }
        drawSkyPiece(seen, runLeft, top, skyRight, bottom);
        top = bottom;
    }
}

void Stage::drawSkyPiece(const QV_Util::Region& seen, float left, float top, float right, float bottom) {
    // Past the target's edge a piece has no neighbour to meet, and a quad reaching past it costs
    // the renderer's fast path (see QV_PlainBatch).
    if (left < right) {
        drawPart(std::max(seen.left, left - PIECE_OVERLAP), std::max(seen.top, top - PIECE_OVERLAP),
                 std::min(seen.right, right + PIECE_OVERLAP), std::min(seen.bottom, bottom + PIECE_OVERLAP));
    }
}

void Stage::drawLayer0() {
    drawLayer(layer0.get());
}
void Stage::drawLayer1() {
    drawLayer(layer1.get());
}
void Stage::drawLayerH() {
    drawLayer(layerH.get());
}

void Stage::drawLayer(QV_Map* map) {
    // While the stage itself is disabled no layer is drawn, whatever setEnableLayer() chose.
    if (enable) {
        map->draw();
    }
}

void Stage::debug() {
    layer1->debug();
}

float Stage::getScrollX() const {
    return scrollX;
}
float Stage::getScrollY() const {
    return scrollY;
}
void Stage::setScrollX(float value) {
    scrollX = value;
}
void Stage::setScrollY(float value) {
    scrollY = value;
}
float* Stage::getScrollXP() {
    return &scrollX;
}
float* Stage::getScrollYP() {
    return &scrollY;
}

QV_Map* Stage::layer(int index) {
    switch (index) {
    case LAYER_FAR:
        return layer0.get();
    case LAYER_MAIN:
        return layer1.get();
    case LAYER_FRONT:
        return layerH.get();
    default:
        return nullptr;
    }
}

int Stage::getMapWidth(int index) {
    QV_Map* map = layer(index);
    return map != nullptr ? map->getMapWidth() : 0;
}

int Stage::getMapHeight(int index) {
    QV_Map* map = layer(index);
    return map != nullptr ? map->getMapHeight() : 0;
}

bool Stage::getEnableLayer(int index) {
    QV_Map* map = layer(index);
    return map != nullptr && map->getEnable();
}

void Stage::setEnableLayer(int index, bool on) {
    QV_Map* map = layer(index);
    if (map != nullptr) {
        map->setEnable(on);
    }
}

int Stage::getEnemiesNumber(int kind, int wave) {
    // With 10 waves, kind 2 in wave 3 is at 2 * 10 * 2 + 2 * 3 = 46 and its shield flag at 47.
    // Both arguments count from 0 and must lie inside the loaded table.
    return enemies[static_cast<size_t>(kind * waves * valuesPerWave + 2 * wave)];
}

int Stage::getEnemiesShield(int kind, int wave) {
    return enemies[static_cast<size_t>(kind * waves * valuesPerWave + 2 * wave + 1)];
}

int Stage::getTotalEnemies(int wave) {
    int total = 0;
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        total += getEnemiesNumber(kind, wave);
    }
    return total;
}

std::string Stage::getStageName() {
    return stageName;
}
