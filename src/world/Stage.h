// Stage: one battlefield: the background picture, three tile-map layers (far, main, front) and
// the make-up of its waves, read from a stage folder. Holds the camera every world object is
// drawn relative to, so it must not move in memory once built. Owns its layers and wave table;
// its pictures (the background and the layers' tiles) only between loadPictures() and
// releasePictures(), since a game shows one stage at a time.
#pragma once

#include "QV_Bitmap.h"
#include "QV_Util.h"
#include "pack/StageFiles.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

class QV_Display;
class QV_Map;

class Stage : public QV_Bitmap {
  public:
    static constexpr int LAYER_FAR = 0;
    static constexpr int LAYER_MAIN = 1;
    static constexpr int LAYER_FRONT = 2;

    // `folder` ends in "/" and holds bg.png, l0/l1/lh.png with their map files and data.dat.
    // A missing data file ends the program with "File '<folder>data.dat' not found!", one
    // with fewer than 4 kinds, fewer than 10 waves, other than 2 values a wave, an unreadable
    // number, a number of craft below 0 or above MAX_CRAFT or a shield flag other than 0 or 1
    // with "File '<folder>data.dat' has bad data!". With a null display the stage loads into
    // memory bitmaps and is not drawn or run. The pictures are not loaded yet.
    Stage(std::string folder, QV_Display* display);
    ~Stage();
    // The four images a stage in `folder` loads, in the order it loads them.
    static std::vector<std::string> imagePaths(const std::string& folder);
    // Loads the pictures, taking copies decoded ahead where there are (QV_Preload): before the
    // stage is run or drawn. A missing or unreadable picture ends the program as QV_Bitmap and
    // QV_Map say. Nothing when they are held.
    void loadPictures();
    // Lets the pictures go; the wave table, the name and the layers' sizes stay.
    void releasePictures();
    bool hasPictures() const { return hasBitmap(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void loadStageData(const std::string& path);
    // Keeps the camera inside the main layer: lower limits first, so a world narrower than the
    // screen ends at a negative scroll, flush against the screen's right edge.
    void run();
    // The background, stretched across the display's width, unscrolled.
    void draw();
    void drawLayer0();
    void drawLayer1();
    void drawLayerH();
    // What draw(), drawLayer0() and drawLayer1() draw, for a frame that draws the front layer
    // over it later (drawLayerH(), after the craft): the same picture once the front layer is
    // on it, but without the parts that the opaque cells of the layers in front hide. Under
    // software rendering every pixel drawn costs, and most of the far layer and the sky are
    // hidden so.
    void drawBehindCraft();
    void debug();

    float getScrollX() const;
    float getScrollY() const;
    void setScrollX(float value);
    void setScrollY(float value);
    float* getScrollXP();
    float* getScrollYP();
    // Pixel size of layer 0, 1 or 2; 0 for any other index.
    int getMapWidth(int index);
    int getMapHeight(int index);
    // false for an index other than 0, 1, 2; setting one does nothing.
    bool getEnableLayer(int index);
    void setEnableLayer(int index, bool on);
    // Row `kind` of the wave table: craft of that kind in `wave`, and its shield flag.
    int getEnemiesNumber(int kind, int wave);
    int getEnemiesShield(int kind, int wave);
    // Craft of kinds 0 to 3 in `wave`.
    int getTotalEnemies(int wave);
    std::string getStageName();

  private:
    // Craft of one kind in one wave, at most: the four kinds' total of a wave stays an int.
    static constexpr int MAX_CRAFT = std::numeric_limits<int>::max() / StageFiles::KINDS;

    QV_Map* layer(int index);
    // The part of the sky over [left, right) x [top, bottom), a little wider, but never past the
    // part of the target `seen`.
    void drawSkyPiece(const QV_Util::Region& seen, float left, float top, float right, float bottom);
    void drawLayer(QV_Map* map);
    // The background where no opaque cell of the layers hides it (or whole when it is not
    // opaque or is turned).
    void drawSky();

    std::string folder; // ends in "/"
    float scrollX;      // pixels, the world coordinate at the screen's left edge
    float scrollY;
    std::unique_ptr<QV_Map> layer0; // far, half the camera's speed
    std::unique_ptr<QV_Map> layer1; // main; its size is the world's
    std::unique_ptr<QV_Map> layerH; // front, over the craft
    int enemyKinds;
    int waves;
    int valuesPerWave;
    std::vector<int> enemies; // enemyKinds rows of waves x valuesPerWave, row by row
    std::string stageName;    // with the blank(s) before it, as in the file
};
