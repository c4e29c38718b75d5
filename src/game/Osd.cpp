#include "game/Osd.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "enemies/Armadillo.h"
#include "enemies/Bandit.h"
#include "enemies/Cruiser.h"
#include "enemies/Hunter.h"
#include "pack/Catalogue.h"
#include "pack/PackFiles.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "world/Stage.h"

#include <sstream>

namespace {
// Text columns of the panel picture, pixels from its left edge.
constexpr int COL_SCORE = 3;
constexpr int COL_SHIELD = 168; // shield and cargo figures
constexpr int COL_COINS = 228;  // coins and hull figures
constexpr int COL_RATE = 292;   // recharge and decay rates
constexpr int COL_CANNON1 = 363;
constexpr int COL_ROTATION1 = 429;
constexpr int COL_TARGETTING1 = 497;
constexpr int COL_LAUNCHER = 518;
constexpr int COL_CANNON2 = 547;
constexpr int COL_ROTATION2 = 613;
constexpr int COL_TARGETTING2 = 681;
constexpr int COL_SCANNERS = 984;
// Characters a panel text holds without its buffer growing: the longest, a cannon's number and
// name or a score near the largest int, has 16.
constexpr size_t LINE_CAPACITY = 32;
constexpr int TEXT_TOP = 5;    // pixels below the panel's top
constexpr int READOUT_TOP = 3; // the cannons' read-outs sit two pixels higher
constexpr int ROW_EXTRA = 3;   // rows are the font's line height plus this apart
constexpr int ICON_TOP = 25;
// The bars: filled, 19 pixels high, each beside its figure.
constexpr int BAR_LEFT = 25;
constexpr int BAR_HEIGHT = 19;
constexpr int HEALTH_BAR_TOP = 27;
constexpr int HEALTH_BAR_WIDTH = 200;
constexpr int FLASH_MARGIN = 2;      // pixels the hit flash reaches beyond the hull's bar
constexpr int FLASH_WHITE_BELOW = 8; // the bar is white while more flash frames than this are left
constexpr int SHIELD_BAR_TOP = 50;
constexpr int SHIELD_BAR_WIDTH = 140;
constexpr int CARGO_BAR_TOP = 73;
constexpr int CARGO_BAR_WIDTH = 140;
constexpr int MISSILE_BAR_LEFT = 384;
constexpr int MISSILE_BAR_TOP = 74;
constexpr int MISSILE_BAR_WIDTH = 110;
// The read-outs turn settings into figures a player reads as upgrades.
constexpr float ROTATION_READOUT_SCALE = 100.0f; // degrees a frame to the figure
constexpr float ROTATION_READOUT_OFFSET = 12.0f;
constexpr int DECAY_READOUT_BASE = 18;
constexpr double LAUNCHER_READOUT_BASE = 14.0;
constexpr double LAUNCHER_READOUT_UNIT = 100.0; // frames of reload a figure step
// The radar box, in screen pixels whatever the panel's position.
constexpr int RADAR_LEFT = 730;
constexpr int RADAR_TOP = 677;
constexpr int RADAR_WIDTH = 228;
constexpr int RADAR_HEIGHT = 89;
// Without a radar the box is dark and marked: an exclamation mark at the left, a bar at the right.
struct RadarMark {
    int x, y, w, h;
};
constexpr RadarMark NO_RADAR_MARKS[] = {{735, 682, 2, 40}, {735, 727, 2, 5}, {953, 747, 2, 12}};

// Draws every enabled craft of one pool that falls in the radar box.
template <class Craft> void drawPool(Craft** pool, int count, float sx, float sy) {
    for (int i = 0; i < count; ++i) {
        if (!pool[i]->getEnable()) {
            continue;
        }
        const float px = RADAR_LEFT + pool[i]->getX() * sx;
        const float py = RADAR_TOP + pool[i]->getY() * sy;
        if (px >= RADAR_LEFT && px <= RADAR_LEFT + RADAR_WIDTH && py >= RADAR_TOP &&
            py <= RADAR_TOP + RADAR_HEIGHT) {
            QV_Util::pixel(px, py, 255, 255, 255);
        }
    }
}
} // namespace

Osd::Osd(std::string imagePath, QV_Display* displayP, QV_Sprite* iconsSprite)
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
void Osd::setScoreP(int* score) {
    scoreP = score;
}
void Osd::setCoinsP(int* coins) {
    coinsP = coins;
}
void Osd::setStageP(Stage* stage) {
    stageP = stage;
}
QV_Font* Osd::getFont() {
    return font;
}
const Osd::Line& Osd::getLine(int i) const {
    return lines[i];
}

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
        line.text.resize(static_cast<size_t>(text.tellp()));
        text.read(line.text.data(), static_cast<std::streamsize>(line.text.size()));
        line.x = lx;
        line.y = ly;
        ++lineCount;
    }
    text.str("");
    text.clear();
}

int Osd::layoutTexts() {
    lineCount = 0;
    const int ox = static_cast<int>(x);
    const int oy = static_cast<int>(y);
    const int lh = font->getLineHeight() + ROW_EXTRA;

    text << "SCORE " << *scoreP;
    addBuiltLine(ox + COL_SCORE, oy + TEXT_TOP);
    text << "COINS " << *coinsP;
    addBuiltLine(ox + COL_COINS, oy + TEXT_TOP);
    if (playerP->isRadarEnable()) {
        text << "*" << playerP->getRadarRange();
    } else {
        text << "---";
    }
    addBuiltLine(ox + COL_SCANNERS, oy + TEXT_TOP);
    if (playerP->getScanEnemiesRemaining()) {
        text << *playerP->getRemainingEnemiesP();
    } else {
        text << "---";
    }
    addBuiltLine(ox + COL_SCANNERS, oy + lh + TEXT_TOP);
    text << (playerP->getScanEnemiesHealth() ? "ON" : "OFF");
    addBuiltLine(ox + COL_SCANNERS, oy + 2 * lh + TEXT_TOP);
    text << (playerP->getScanEnemiesShields() ? "ON" : "OFF");
    addBuiltLine(ox + COL_SCANNERS, oy + 3 * lh + TEXT_TOP);

    layoutCannon(0, ox + COL_CANNON1, ox + COL_ROTATION1, ox + COL_TARGETTING1, lh);
    layoutCannon(1, ox + COL_CANNON2, ox + COL_ROTATION2, ox + COL_TARGETTING2, lh);

    text << playerP->getHealth() << "/" << playerP->getMaxHealth();
    addBuiltLine(ox + COL_COINS, oy + lh + TEXT_TOP);
    layoutShield(ox, oy, lh);
    text << playerP->getCargo() << "/" << playerP->getMaxCargo();
    addBuiltLine(ox + COL_SHIELD, oy + 3 * lh + TEXT_TOP);
    text << DECAY_READOUT_BASE - playerP->getDecayStep() << "/SEC";
    addBuiltLine(ox + COL_RATE, oy + 3 * lh + TEXT_TOP);
    MissileLauncher* launcher = playerP->getMissileLauncher();
    if (launcher->getWeapon() == Catalogue::NO_WEAPON) {
        text << "---";
    } else {
        text << "*" << LAUNCHER_READOUT_BASE - launcher->getReloadTime() / LAUNCHER_READOUT_UNIT;
    }
    addBuiltLine(ox + COL_LAUNCHER, oy + 3 * lh + TEXT_TOP);
    return lineCount;
}

// The name of cannon i's weapon; its rotation and sight read-outs only when it has one.
void Osd::layoutCannon(int cannon, int nameX, int rotationX, int targettingX, int lh) {
    const int oy = static_cast<int>(y);
    const int weapon = playerP->getCurrentWeapon(cannon);
    text << cannon + 1 << ". ";
    if (weapon == Catalogue::NO_WEAPON) {
        text << "NO CANNON";
        addBuiltLine(nameX, oy + TEXT_TOP);
        return;
    }
    text << playerP->getWeaponsP()[weapon]->getName();
    addBuiltLine(nameX, oy + TEXT_TOP);
    Cannon* gun = playerP->getCannon(cannon);
    text << "*" << gun->getRotationSpeed() * ROTATION_READOUT_SCALE + ROTATION_READOUT_OFFSET;
    addBuiltLine(rotationX, oy + lh + READOUT_TOP);
    if (gun->getEnableTargetting()) {
        text << "*" << gun->getTargettingRangeScale();
    } else {
        text << "---";
    }
    addBuiltLine(targettingX, oy + lh + READOUT_TOP);
}

// Three forms: a working shield, a collapsed one, none bought.
void Osd::layoutShield(int ox, int oy, int lh) {
    const int row = oy + 2 * lh + TEXT_TOP;
    if (playerP->isShieldEnable()) {
        text << playerP->getShieldHealth() << "/" << playerP->getShieldMaxHealth();
        addBuiltLine(ox + COL_SHIELD, row);
        text << 60 * display->getMaxFPS() / playerP->getShieldRechargeStep() << "/MIN";
        addBuiltLine(ox + COL_RATE, row);
    } else if (playerP->getShieldDown()) {
        text << "0/" << playerP->getShieldMaxHealth();
        addBuiltLine(ox + COL_SHIELD, row);
        addLine("0/MIN", ox + COL_RATE + 1, row);
    } else {
        addLine("---/---", ox + COL_SHIELD, row);
        addLine("-/MIN", ox + COL_RATE, row);
    }
}

void Osd::drawBars() {
    const float bx = x - centerX;
    const float by = y - centerY;
    // A hull hit flashes the hull's whole slot red behind the bar, and the bar itself white
    // in the flash's first frames: the eye is on the fight, not on the panel.
    const int flash = playerP->getHullFlash();
    if (flash > 0) {
        QV_Util::rectangle(bx + BAR_LEFT - FLASH_MARGIN, by + HEALTH_BAR_TOP - FLASH_MARGIN,
                           HEALTH_BAR_WIDTH + 2 * FLASH_MARGIN, BAR_HEIGHT + 2 * FLASH_MARGIN, 230, 40, 30,
                           true);
    }
    const int white = flash > FLASH_WHITE_BELOW ? 255 : 0;
    QV_Util::rectangle(bx + BAR_LEFT, by + HEALTH_BAR_TOP,
                       static_cast<float>(playerP->getHealth() * HEALTH_BAR_WIDTH / playerP->getMaxHealth()),
                       BAR_HEIGHT, white, flash > FLASH_WHITE_BELOW ? 255 : 200, white, true);
    if (playerP->isShieldEnable()) {
        QV_Util::rectangle(
            bx + BAR_LEFT, by + SHIELD_BAR_TOP,
            static_cast<float>(playerP->getShieldHealth() * SHIELD_BAR_WIDTH / playerP->getShieldMaxHealth()),
            BAR_HEIGHT, 0, 200, 0, true);
    }
    QV_Util::rectangle(bx + BAR_LEFT, by + CARGO_BAR_TOP,
                       static_cast<float>(playerP->getCargo() * CARGO_BAR_WIDTH / playerP->getMaxCargo()),
                       BAR_HEIGHT, 180, 0, 0, true);
    MissileLauncher* launcher = playerP->getMissileLauncher();
    if (launcher->getWeapon() != Catalogue::NO_WEAPON) {
        QV_Util::rectangle(
            bx + MISSILE_BAR_LEFT, by + MISSILE_BAR_TOP,
            static_cast<float>(launcher->getReloadCount() * MISSILE_BAR_WIDTH / launcher->getReloadTime()),
            BAR_HEIGHT, 0, 0, 200, true);
    }
}

void Osd::drawIcons() {
    const int iconX[2] = {COL_CANNON1 + 1, COL_CANNON2 + 1};
    for (int i = 0; i < 2; ++i) {
        const int weapon = playerP->getCurrentWeapon(i);
        if (weapon == Catalogue::NO_WEAPON) {
            continue;
        }
        icons->setCurrentFrame(playerP->getWeaponsP()[weapon]->getIconFrame());
        icons->setX(static_cast<float>(static_cast<int>(x) + iconX[i]));
        icons->setY(static_cast<float>(static_cast<int>(y) + ICON_TOP));
        icons->draw();
    }
}

void Osd::draw() {
    if (!enable) {
        return;
    }
    QV_Bitmap::draw();
    drawBars();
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
            QV_Util::rectangle(static_cast<float>(mark.x), static_cast<float>(mark.y),
                               static_cast<float>(mark.w), static_cast<float>(mark.h), 160, 160, 160, true);
        }
        return;
    }
    const float range = playerP->getRadarRange();
    const float mapWidth = static_cast<float>(stageP->getMapWidth(1));
    const float mapHeight = static_cast<float>(stageP->getMapHeight(1));
    const float sx = RADAR_WIDTH / mapWidth / range;
    const float sy = RADAR_HEIGHT / mapHeight / range;
    QV_Util::rectangle(RADAR_LEFT + playerP->getScrollX() * sx, RADAR_TOP + playerP->getScrollY() * sy,
                       static_cast<float>(display->getWidth()) * sx, mapHeight * sy, 0, 200, 0, false);
    QV_Util::pixel(RADAR_LEFT + playerP->getX() * sx, RADAR_TOP + playerP->getY() * sy, 255, 255, 255);
    drawPool(playerP->getHuntersP(), Hunter::POOL_SIZE, sx, sy);
    drawPool(playerP->getArmadillosP(), Armadillo::POOL_SIZE, sx, sy);
    drawPool(playerP->getBanditsP(), Bandit::POOL_SIZE, sx, sy);
    drawPool(playerP->getCruisersP(), Cruiser::POOL_SIZE, sx, sy);
}
