/*
 * Draws the panel from the player, score, coins and stage it is pointed at, all of which it reads
 * anew in each frame. draw() puts down the picture, then bars, texts, weapon icons and radar, each
 * over what came before. Texts are laid out first and printed after: layoutTexts() builds each one
 * in a shared stream and copies it into a fixed array of lines, whose buffers are used again in
 * the next frame. The four pointers start null and are followed without a check, so all of them
 * must be set before the first drawing.
 */
#include "game/Osd.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "pack/Catalogue.h"
#include "pack/PackFiles.h"
#include "pack/PanelLayout.h"
#include "pack/ScreenLayout.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "world/Stage.h"

#include <sstream>
namespace {
// Characters a panel text holds without its buffer growing: the longest, a cannon's number and
// name or a score near the largest int, has 16.
constexpr size_t LINE_CAPACITY = 32;
constexpr int FLASH_MARGIN = 2;      // pixels the hit flash reaches beyond the hull's bar
constexpr int FLASH_WHITE_BELOW = 8; // the bar is white while more flash frames than this are left
// The read-outs turn settings into figures a player reads as upgrades.
constexpr float ROTATION_READOUT_SCALE = 100.0f; // degrees a frame to the figure
// A speed of 0.5 shows as 0.5 * 100 + 12 = 62.
constexpr float ROTATION_READOUT_OFFSET = 12.0f;
// The step is taken from this, so a shorter step shows as a higher figure: step 5 reads 13/SEC.
constexpr int DECAY_READOUT_BASE = 18;
constexpr double LAUNCHER_READOUT_BASE = 14.0;
// A reload of 350 frames reads 14 - 3.5 = 10.5; a faster launcher shows the higher figure.
constexpr double LAUNCHER_READOUT_UNIT = 100.0; // frames of reload a figure step
// The radar box, in screen pixels whatever the panel's position.
constexpr int RADAR_LEFT = PanelLayout::RADAR_LEFT;
constexpr int RADAR_TOP = ScreenLayout::PANEL_TOP + PanelLayout::RADAR_TOP;
constexpr int RADAR_WIDTH = PanelLayout::RADAR_WIDTH;
constexpr int RADAR_HEIGHT = PanelLayout::RADAR_HEIGHT;
// Without a radar the box is dark and marked: an exclamation mark at the left, a bar at the
// right (pixels from the box's top left).
struct RadarMark {
    int x, y, w, h;
};
constexpr RadarMark NO_RADAR_MARKS[] = {{5, 5, 2, 40}, {5, 50, 2, 5}, {223, 70, 2, 12}};

// Draws every enabled raider that falls in the radar box.
void drawRaiders(Object** craft, int count, float sx, float sy) {
    // World positions are scaled to box pixels from the world's top left corner. The test keeps
    // out raiders whose scaled place lies outside the box, as happens off the map or when a long
    // range shrinks the scale.
    for (int i = 0; i < count; ++i) {
        if (!craft[i]->getEnable()) {
            continue;
        }
        const float px = RADAR_LEFT + craft[i]->getX() * sx;
        const float py = RADAR_TOP + craft[i]->getY() * sy;
        if (px >= RADAR_LEFT && px <= RADAR_LEFT + RADAR_WIDTH && py >= RADAR_TOP &&
            py <= RADAR_TOP + RADAR_HEIGHT) {
            QV_Util::pixel(px, py, 255, 255, 255);
        }
    }
}
} // namespace

Osd::Osd(const std::string& imagePath, QV_Display* displayP, QV_Sprite* iconsSprite)
    : QV_Bitmap(imagePath, displayP, nullptr), font(nullptr), icons(iconsSprite), scoreP(nullptr),
      coinsP(nullptr), playerP(nullptr), stageP(nullptr), lines(), lineCount(0) {
    font = new QV_Font(QV::dataPath() + PackFiles::PANEL_FONT, displayP);
    reset();
    for (Line& line : lines) {
        line.text.reserve(LINE_CAPACITY);
    }
    text << std::string(LINE_CAPACITY, ' ');
    text.str(""); // emptied; the buffer keeps its size
}

void Osd::reset() {
    QV_Bitmap::reset();
}
void Osd::setPlayerP(Player* player) {
    playerP = player;
}
// The address is kept, not the value: later changes of the score show without another call, and
// the int must outlive the drawing.
void Osd::setScoreP(int* score) {
    scoreP = score;
}
void Osd::setCoinsP(int* coins) {
    coinsP = coins;
}
// To be called again whenever the current stage changes, since the radar takes its scale from this
// stage's map.
void Osd::setStageP(Stage* stage) {
    stageP = stage;
}
QV_Font* Osd::getFont() {
    return font;
}
// The index is not checked. Only lines below the count layoutTexts() returned belong to this
// frame; those after it may hold texts of earlier ones.
const Osd::Line& Osd::getLine(int i) const {
    return lines[i];
}

// A line beyond MAX_LINES is dropped.
void Osd::addLine(const std::string& value, int lx, int ly) {
    if (lineCount == MAX_LINES) {
        return;
    }
    lines[lineCount].text = value;
    lines[lineCount].x = lx;
    lines[lineCount].y = ly;
    ++lineCount;
}

void Osd::addBuiltLine(int lx, int ly) {
    if (lineCount < MAX_LINES) {
        // Copied out through the stream's own buffer: str() would make a new string every time.
        Line& line = lines[lineCount];
        // The write position equals the text's length only because the stream was emptied after
        // the line before.
        line.text.resize(static_cast<size_t>(text.tellp()));
        text.read(line.text.data(), static_cast<std::streamsize>(line.text.size()));
        line.x = lx;
        line.y = ly;
        ++lineCount;
    }
    // Emptied even when the line was dropped, or the next text would start with this one's
    // characters. clear() then takes off any error state, under which the stream would ignore
    // further writing.
    text.str("");
    text.clear();
}

int Osd::layoutTexts() {
    lineCount = 0;
    const int ox = static_cast<int>(x);
    const int oy = static_cast<int>(y);
    // The distance from one text row to the next; the rows below stand at 0, 1, 2 and 3 times
    // this.
    const int lh = font->getLineHeight() + PanelLayout::ROW_GAP;

    text << "SCORE " << *scoreP;
    addBuiltLine(ox + PanelLayout::COL_SCORE, oy + PanelLayout::TEXT_TOP);
    text << "COINS " << *coinsP;
    addBuiltLine(ox + PanelLayout::COL_COINS, oy + PanelLayout::TEXT_TOP);
    if (playerP->isRadarEnable()) {
        text << "*" << playerP->getRadarRange();
    } else {
        text << "---";
    }
    addBuiltLine(ox + PanelLayout::COL_SCANNERS, oy + PanelLayout::TEXT_TOP);
    if (playerP->getScanEnemiesRemaining()) {
        text << *playerP->getRemainingEnemiesP();
    } else {
        text << "---";
    }
    addBuiltLine(ox + PanelLayout::COL_SCANNERS, oy + lh + PanelLayout::TEXT_TOP);
    text << (playerP->getScanEnemiesHealth() ? "ON" : "OFF");
    addBuiltLine(ox + PanelLayout::COL_SCANNERS, oy + 2 * lh + PanelLayout::TEXT_TOP);
    text << (playerP->getScanEnemiesShields() ? "ON" : "OFF");
    addBuiltLine(ox + PanelLayout::COL_SCANNERS, oy + 3 * lh + PanelLayout::TEXT_TOP);

    layoutCannon(0, ox + PanelLayout::COL_CANNON1, ox + PanelLayout::COL_ROTATION1,
                 ox + PanelLayout::COL_TARGETTING1, lh);
    layoutCannon(1, ox + PanelLayout::COL_CANNON2, ox + PanelLayout::COL_ROTATION2,
                 ox + PanelLayout::COL_TARGETTING2, lh);

    text << playerP->getHealth() << "/" << playerP->getMaxHealth();
    addBuiltLine(ox + PanelLayout::COL_COINS, oy + lh + PanelLayout::TEXT_TOP);
    layoutShield(ox, oy, lh);
    text << playerP->getCargo() << "/" << playerP->getMaxCargo();
    addBuiltLine(ox + PanelLayout::COL_SHIELD, oy + 3 * lh + PanelLayout::TEXT_TOP);
    text << DECAY_READOUT_BASE - playerP->getDecayStep() << "/SEC";
    addBuiltLine(ox + PanelLayout::COL_RATE, oy + 3 * lh + PanelLayout::TEXT_TOP);
    MissileLauncher* launcher = playerP->getMissileLauncher();
    if (launcher->getWeapon() == Catalogue::NO_WEAPON) {
        text << "---";
    } else {
        text << "*" << LAUNCHER_READOUT_BASE - launcher->getReloadTime() / LAUNCHER_READOUT_UNIT;
    }
    addBuiltLine(ox + PanelLayout::COL_LAUNCHER, oy + 3 * lh + PanelLayout::TEXT_TOP);
    return lineCount;
}

// The name of cannon i's weapon; its rotation and sight read-outs only when it has one.
void Osd::layoutCannon(int cannon, int nameX, int rotationX, int targettingX, int lh) {
    const int oy = static_cast<int>(y);
    // An index into the player's weapons, or NO_WEAPON, which has to be ruled out before the
    // lookup below.
    const int weapon = playerP->getCurrentWeapon(cannon);
    text << cannon + 1 << ". ";
    if (weapon == Catalogue::NO_WEAPON) {
        text << "NO CANNON";
        addBuiltLine(nameX, oy + PanelLayout::TEXT_TOP);
        return;
    }
    text << playerP->getWeaponsP()[weapon]->getName();
    addBuiltLine(nameX, oy + PanelLayout::TEXT_TOP);
    Cannon* gun = playerP->getCannon(cannon);
    text << "*" << gun->getRotationSpeed() * ROTATION_READOUT_SCALE + ROTATION_READOUT_OFFSET;
    addBuiltLine(rotationX, oy + lh + PanelLayout::TEXT_TOP - PanelLayout::READOUT_RAISE);
    if (gun->getEnableTargetting()) {
        text << "*" << gun->getTargettingRangeScale();
    } else {
        text << "---";
    }
    addBuiltLine(targettingX, oy + lh + PanelLayout::TEXT_TOP - PanelLayout::READOUT_RAISE);
}

// Three forms: a working shield, a collapsed one, none bought.
void Osd::layoutShield(int ox, int oy, int lh) {
    const int row = oy + 2 * lh + PanelLayout::TEXT_TOP;
    if (playerP->isShieldEnable()) {
        text << playerP->getShieldHealth() << "/" << playerP->getShieldMaxHealth();
        addBuiltLine(ox + PanelLayout::COL_SHIELD, row);
        // Frames in a minute divided by the recharge step: at 60 frames a second a step of 30
        // gives 3600 / 30 = 120/MIN. The step must not be 0.
        text << 60 * display->getMaxFPS() / playerP->getShieldRechargeStep() << "/MIN";
        addBuiltLine(ox + PanelLayout::COL_RATE, row);
    } else if (playerP->getShieldDown()) {
        text << "0/" << playerP->getShieldMaxHealth();
        addBuiltLine(ox + PanelLayout::COL_SHIELD, row);
        addLine("0/MIN", ox + PanelLayout::COL_RATE + 1, row);
    } else {
        addLine("---/---", ox + PanelLayout::COL_SHIELD, row);
        addLine("-/MIN", ox + PanelLayout::COL_RATE, row);
    }
}

// Each bar's width is its value times the full width, divided by the maximum. Multiplying first
// matters in whole numbers: 30 of 120 on a bar of 100 pixels gives 3000 / 120 = 25, while 30 / 120
// taken first would give 0. The maxima must not be 0.
void Osd::drawBars() {
    const float bx = x - centerX;
    const float by = y - centerY;
    // A hull hit flashes the hull's whole slot red behind the bar, and the bar itself white
    // in the flash's first frames: the eye is on the fight, not on the panel.
    const int flash = playerP->getHullFlash();
    if (flash > 0) {
        QV_Util::rectangle(bx + PanelLayout::BAR_LEFT - FLASH_MARGIN,
                           by + PanelLayout::HULL_BAR_TOP - FLASH_MARGIN,
                           PanelLayout::HULL_BAR_WIDTH + 2 * FLASH_MARGIN,
                           PanelLayout::BAR_HEIGHT + 2 * FLASH_MARGIN, 230, 40, 30, true);
    }
    // With 9 flash frames left the bar is white (255, 255, 255); from 8 down it is green (0, 200,
    // 0) again, while the red slot stays until the count reaches 0.
    const int white = flash > FLASH_WHITE_BELOW ? 255 : 0;
    QV_Util::rectangle(
        bx + PanelLayout::BAR_LEFT, by + PanelLayout::HULL_BAR_TOP,
        static_cast<float>(playerP->getHealth() * PanelLayout::HULL_BAR_WIDTH / playerP->getMaxHealth()),
        PanelLayout::BAR_HEIGHT, white, flash > FLASH_WHITE_BELOW ? 255 : 200, white, true);
    if (playerP->isShieldEnable()) {
        QV_Util::rectangle(bx + PanelLayout::BAR_LEFT, by + PanelLayout::SHIELD_BAR_TOP,
                           static_cast<float>(playerP->getShieldHealth() * PanelLayout::SHIELD_BAR_WIDTH /
                                              playerP->getShieldMaxHealth()),
                           PanelLayout::BAR_HEIGHT, 0, 200, 0, true);
    }
    QV_Util::rectangle(
        bx + PanelLayout::BAR_LEFT, by + PanelLayout::CARGO_BAR_TOP,
        static_cast<float>(playerP->getCargo() * PanelLayout::CARGO_BAR_WIDTH / playerP->getMaxCargo()),
        PanelLayout::BAR_HEIGHT, 180, 0, 0, true);
    MissileLauncher* launcher = playerP->getMissileLauncher();
    // The bar grows with the reload count and is full when that reaches the reload time. Without a
    // launcher there is nothing to measure, so no bar is drawn.
    if (launcher->getWeapon() != Catalogue::NO_WEAPON) {
        QV_Util::rectangle(bx + PanelLayout::MISSILE_BAR_LEFT, by + PanelLayout::MISSILE_BAR_TOP,
                           static_cast<float>(launcher->getReloadCount() * PanelLayout::MISSILE_BAR_WIDTH /
                                              launcher->getReloadTime()),
                           PanelLayout::BAR_HEIGHT, 0, 0, 200, true);
    }
}

void Osd::drawIcons() {
    const int iconX[2] = {PanelLayout::ICON_X1, PanelLayout::ICON_X2};
    for (int i = 0; i < 2; ++i) {
        const int weapon = playerP->getCurrentWeapon(i);
        if (weapon == Catalogue::NO_WEAPON) {
            continue;
        }
        // One sprite serves both cannons, so frame and position are set anew before each draw.
        icons->setCurrentFrame(playerP->getWeaponsP()[weapon]->getIconFrame());
        // The panel's position is cut to whole pixels before the offset is added, as for the
        // texts, so icons and texts keep their distance.
        icons->setX(static_cast<float>(static_cast<int>(x) + iconX[i]));
        icons->setY(static_cast<float>(static_cast<int>(y) + PanelLayout::ICON_TOP));
        icons->draw();
    }
}

void Osd::draw() {
    if (!enable) {
        return;
    }
    QV_Bitmap::draw();
    drawBars();
    // Laid out in the same call that prints them, so the texts show this frame's values.
    const int count = layoutTexts();
    for (int i = 0; i < count; ++i) {
        QV_Util::printText(font->getFont(), lines[i].text, lines[i].x, lines[i].y, 255, 255, 255);
    }
    drawIcons();
    drawRadar();
}

void Osd::drawRadar() {
    if (!playerP->isRadarEnable()) {
        QV_Util::rectangle(RADAR_LEFT, RADAR_TOP, RADAR_WIDTH, RADAR_HEIGHT, 6, 6, 6, true);
        for (const RadarMark& mark : NO_RADAR_MARKS) {
            QV_Util::rectangle(static_cast<float>(RADAR_LEFT + mark.x),
                               static_cast<float>(RADAR_TOP + mark.y), static_cast<float>(mark.w),
                               static_cast<float>(mark.h), 160, 160, 160, true);
        }
        return;
    }
    const float range = playerP->getRadarRange();
    const float mapWidth = static_cast<float>(stageP->getMapWidth(1));
    const float mapHeight = static_cast<float>(stageP->getMapHeight(1));
    // Box pixels for each world pixel. A box 200 wide and a map 2000 wide give 0.1 at range 1;
    // range 2 gives 0.05, so the map fills half the box's width and the rest shows what lies
    // beyond its right end. Range must not be 0.
    const float sx = RADAR_WIDTH / mapWidth / range;
    const float sy = RADAR_HEIGHT / mapHeight / range;
    // The part of the world on screen: as wide as the display, but as high as the whole map.
    QV_Util::rectangle(RADAR_LEFT + playerP->getScrollX() * sx, RADAR_TOP + playerP->getScrollY() * sy,
                       static_cast<float>(display->getWidth()) * sx, mapHeight * sy, 0, 200, 0, false);
    QV_Util::pixel(RADAR_LEFT + playerP->getX() * sx, RADAR_TOP + playerP->getY() * sy, 255, 255, 255);
    drawRaiders(playerP->getRaidersP(), playerP->getTotalRaiders(), sx, sy);
}
