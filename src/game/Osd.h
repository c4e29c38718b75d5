// Osd: the instrument panel along the bottom of the play screen (and of the shop): score and
// coins, hull, shield and cargo with their bars, the two cannons and the missile launcher, the
// scanner read-outs and a radar of the whole stage. It only reads the game; it owns its font.
#pragma once

#include "QV_Bitmap.h"

#include <sstream>
#include <string>

class Player;
class QV_Font;
class QV_Sprite;
class Stage;

class Osd : public QV_Bitmap {
  public:
    // One text of the panel as it is drawn: top left corner in screen pixels.
    struct Line {
        std::string text;
        int x = 0;
        int y = 0;
    };
    static constexpr int MAX_LINES = 24;

    // Loads the panel picture and data/font_osd.png.
    Osd(const std::string& imagePath, QV_Display* display, QV_Sprite* icons);
    void reset();
    void setPlayerP(Player* player);
    void setScoreP(int* score);
    void setCoinsP(int* coins);
    void setStageP(Stage* stage);
    QV_Font* getFont();

    // The panel: picture, bars, texts, weapon icons and radar. Nothing while disabled.
    void draw();
    void drawRadar();
    // Lays out this frame's texts from the current values; returns how many (see getLine).
    int layoutTexts();
    const Line& getLine(int i) const;

  private:
    void addLine(const std::string& value, int x, int y);
    // The text built in `text` as the next line, and `text` emptied for the next.
    void addBuiltLine(int x, int y);
    void layoutCannon(int cannon, int nameX, int rotationX, int targettingX, int lh);
    void layoutShield(int ox, int oy, int lh);
    void drawBars();
    void drawIcons();

    QV_Font* font;    // the panel font; also lent to the stage map
    QV_Sprite* icons; // not owned
    int* scoreP;
    int* coinsP;
    Player* playerP;
    Stage* stageP;
    Line lines[MAX_LINES];
    int lineCount;
    // Builds each line's text. Kept, with the lines, from frame to frame: their buffers, grown
    // once at construction, then hold every text without allocating during play.
    std::stringstream text;
};
