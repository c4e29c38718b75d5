/*
 * Builds the stage map's cells in memory and saves them as one sheet. The constructor paints the
 * three frames that need no input, addPicture fills in one stage's frame at a time, and write
 * comes last, because it saves whatever the sheet holds at that moment. Each painter method starts
 * from its own cell and returns it, so the sheet is the only state they share. The helpers above
 * the class draw frames as the difference of two rectangles.
 */
#include "stage/StageMapSheet.h"

#include "pack/PackFiles.h"
#include "pack/StageMapFrames.h"
#include "stage/StageView.h"

#include <cmath>
#include <vector>

namespace {
using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

constexpr int CELL_WIDTH = StageMapFrames::CELL_WIDTH;
constexpr int CELL_HEIGHT = StageMapFrames::CELL_HEIGHT;
constexpr int SHEET_COLUMNS = 5;
constexpr int SHEET_ROWS = 3;
static_assert(SHEET_COLUMNS * SHEET_ROWS >= StageMapFrames::FRAMES, "room for every frame");
constexpr float PI = 3.14159265f;

// The pictures' border, in the warm dusk of the other screens: a dark outline and a thin
// sand-coloured line inside it.
const Colour BORDER_DARK = Painter::hex(0x160a0c);
const Colour BORDER_LIGHT = Painter::hex(0xf0c890, 0.6f);
// The corner the stage number is printed in is shaded for it.
constexpr float LABEL_SHADE_RADIUS = 70.0f;

const Colour VEIL_TOP = Painter::hex(0x3a2430);
const Colour VEIL_BOTTOM = Painter::hex(0x140a0e);
const Colour VEIL_HILLS = Painter::hex(0x2a161c);
const Colour VEIL_SIGN = Painter::hex(0x9a6e58);

const Colour MARKER_TOP = Painter::hex(0xffe08a);
const Colour MARKER_BOTTOM = Painter::hex(0xff8a2a);
const Colour SELECTION_COLOUR = Painter::hex(0xffd27a);

// Cuts a smaller rectangle out of a larger one with the same centre, leaving a ring that lies
// wholly inside the inset. On a piece 100 wide, inset 1 and thickness 3 give an outer edge from 1
// to 99 and a hole from 4 to 96.
Mask outline(const Painter& p, float inset, float thickness) {
    Mask ring = p.rectangle(inset, inset, static_cast<float>(p.getWidth()) - 2.0f * inset,
                            static_cast<float>(p.getHeight()) - 2.0f * inset);
    Painter::cut(ring, p.rectangle(inset + thickness, inset + thickness,
                                   static_cast<float>(p.getWidth()) - 2.0f * (inset + thickness),
                                   static_cast<float>(p.getHeight()) - 2.0f * (inset + thickness)));
    return ring;
}

// The second inset equals the first thickness, so the bands meet without overlapping: dark on the
// outer two pixels, light on the third. Change the two numbers together.
void frameBorder(Painter& p) {
    p.fill(outline(p, 0.0f, 2.0f), BORDER_DARK);
    p.fill(outline(p, 2.0f, 1.0f), BORDER_LIGHT);
}
} // namespace

// SpriteSheet takes rows before columns. The three painters called here read no members, so their
// order is free.
StageMapSheet::StageMapSheet() : sheet(SHEET_ROWS, SHEET_COLUMNS, CELL_WIDTH, CELL_HEIGHT) {
    sheet.put(StageMapFrames::UNREACHED, unreached());
    sheet.put(StageMapFrames::MARKER, marker());
    sheet.put(StageMapFrames::SELECTION, selection());
}

// The stage number is an offset from FIRST_PICTURE, so it must stay within the picture frames or
// it would address another cell.
void StageMapSheet::addPicture(int stage, const Painter& view) {
    sheet.put(StageMapFrames::FIRST_PICTURE + stage, picture(view));
}

Painter StageMapSheet::picture(const Painter& view) const {
    Painter cell = StageView::shrunk(view, CELL_WIDTH, CELL_HEIGHT);
    Painter shade(CELL_WIDTH, CELL_HEIGHT);
    shade.fillRadial(shade.rectangle(0.0f, 0.0f, LABEL_SHADE_RADIUS, LABEL_SHADE_RADIUS * 0.6f), {0.0f, 0.0f},
                     LABEL_SHADE_RADIUS, Painter::hex(0x000000, 0.55f), Painter::hex(0x000000, 0.0f));
    cell.paste(shade, 0, 0);
    // Drawn after the shade, so the corner darkening does not dull the border.
    frameBorder(cell);
    return cell;
}

Painter StageMapSheet::unreached() const {
    Painter cell(CELL_WIDTH, CELL_HEIGHT);
    const Mask all = cell.rectangle(0.0f, 0.0f, CELL_WIDTH, CELL_HEIGHT);
    cell.fillLinear(all, {0.0f, 0.0f}, VEIL_TOP, {0.0f, CELL_HEIGHT}, VEIL_BOTTOM);
    // A dim horizon under the veil.
    std::vector<Point> hills = {{0.0f, CELL_HEIGHT}};
    for (int x = 0; x <= CELL_WIDTH; x += 5) {
        const float fx = static_cast<float>(x);
        hills.push_back({fx, 128.0f - 16.0f * Painter::fractal(fx / 60.0f, 0.5f, 3, 401)});
    }
    hills.push_back({CELL_WIDTH, CELL_HEIGHT});
    cell.fill(cell.polygon(hills), VEIL_HILLS);
    // Fine scan lines, as on a screen with no signal.
    for (int y = 1; y < CELL_HEIGHT; y += 3) {
        cell.fill(cell.rectangle(0.0f, static_cast<float>(y), CELL_WIDTH, 1.0f),
                  Painter::hex(0x000000, 0.18f));
    }
    // A question mark drawn with strokes: a hook, a stem and a dot.
    const Point centre{CELL_WIDTH / 2.0f, 70.0f};
    constexpr float HOOK_RADIUS = 22.0f;
    constexpr float STROKE = 9.0f;
    // All strokes are gathered in one mask and filled once, after the scan lines, so the sign has
    // no visible joints and no stripes.
    Mask sign = cell.emptyMask();
    Point previous{centre.x + HOOK_RADIUS * std::cos(PI * 1.05f),
                   centre.y + HOOK_RADIUS * std::sin(PI * 1.05f)};
    // Y grows downwards, so rising angles turn clockwise. The hook starts at 189 degrees, left and
    // just above the centre, and sweeps 261 degrees over the top and right to 450, which is
    // straight below the centre.
    for (int s = 1; s <= 20; ++s) {
        const float a = PI * 1.05f + PI * 1.45f * static_cast<float>(s) / 20.0f;
        const Point p{centre.x + HOOK_RADIUS * std::cos(a), centre.y + HOOK_RADIUS * std::sin(a)};
        Painter::unite(sign, cell.line(previous, p, STROKE));
        previous = p;
    }
    // The last arc point is (centre.x, 92), so the stem drops vertically from there to y = 106.
    // The dot is centred at 126, which leaves a gap.
    Painter::unite(sign, cell.line(previous, {centre.x, centre.y + HOOK_RADIUS + 14.0f}, STROKE));
    Painter::unite(sign,
                   cell.ellipse({centre.x, centre.y + HOOK_RADIUS + 34.0f}, STROKE * 0.62f, STROKE * 0.62f));
    cell.glow(sign, VEIL_SIGN, 6, 0.35f);
    cell.fill(sign, VEIL_SIGN);
    frameBorder(cell);
    return cell;
}

Painter StageMapSheet::marker() const {
    // A down-pointing arrow at the top middle of the cell; the game bobs it over the cell's top edge.
    Painter cell(CELL_WIDTH, CELL_HEIGHT);
    const float x = CELL_WIDTH / 2.0f;
    const std::vector<Point> arrow = {{x - 8.0f, 4.0f},   {x + 8.0f, 4.0f}, {x + 8.0f, 22.0f},
                                      {x + 22.0f, 22.0f}, {x, 46.0f},       {x - 22.0f, 22.0f},
                                      {x - 8.0f, 22.0f}};
    const Mask shape = cell.polygon(arrow);
    cell.glow(shape, MARKER_BOTTOM, 6, 0.6f);
    // The gradient runs from the arrow's top edge at y = 4 to its tip at 46; move these ends along
    // with the points above.
    cell.fillLinear(shape, {x, 4.0f}, MARKER_TOP, {x, 46.0f}, MARKER_BOTTOM);
    cell.bevel(shape, 2, {-0.6f, -1.0f}, 0.5f, 0.4f);
    cell.rim(shape, Painter::hex(0xffffff, 0.7f), 1);
    return cell;
}

Painter StageMapSheet::selection() const {
    Painter cell(CELL_WIDTH, CELL_HEIGHT);
    const Mask ring = outline(cell, 1.0f, 3.0f);
    // Heavier brackets on the corners, but for the top left one, where the game prints the
    // stage's number over the frame.
    constexpr float ARM = 34.0f;
    constexpr float THICK = 6.0f;
    const float w = CELL_WIDTH;
    const float h = CELL_HEIGHT;
    Mask corners = cell.emptyMask();
    // Each point is the top left corner of a horizontal bar; the next loop adds the upright bars
    // for the same three corners.
    for (const Point& c : std::vector<Point>{{w - ARM, 0.0f}, {0.0f, h - THICK}, {w - ARM, h - THICK}}) {
        Painter::unite(corners, cell.rectangle(c.x, c.y, ARM, THICK));
    }
    for (const Point& c : std::vector<Point>{{w - THICK, 0.0f}, {0.0f, h - ARM}, {w - THICK, h - ARM}}) {
        Painter::unite(corners, cell.rectangle(c.x, c.y, THICK, ARM));
    }
    Mask all = ring;
    Painter::unite(all, corners);
    cell.glow(all, SELECTION_COLOUR, 5, 0.5f);
    cell.fill(all, SELECTION_COLOUR);
    // Only the brackets get the white rim, which sets them off from the thin ring of the same
    // colour.
    cell.rim(corners, Painter::hex(0xffffff, 0.6f), 1);
    return cell;
}

bool StageMapSheet::write(const std::string& dataDir) const {
    return sheet.save(dataDir, std::string("objects/") + PackFiles::STAGE_MAP_SHEET);
}
