// The generated sprite sheets and screen pictures: every frame the game draws is there and
// painted, sheets match their data files, craft point to +x about their centre, shields fit
// around what they protect, the outpost stands on the ground, and the screens keep the places
// where the game writes text dark enough to read.
#include "EngineApp.h"
#include "QV_Font.h"
#include "QV_Sprite.h"
#include "TestWorkspace.h"
#include "pack/BasePlace.h"
#include "pack/StageFiles.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The opacity of every pixel of one image, read once.
class Opacity {
  public:
    explicit Opacity(ALLEGRO_BITMAP* bitmap)
        : w(al_get_bitmap_width(bitmap)), h(al_get_bitmap_height(bitmap)) {
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
            for (int x = 0; x < w; ++x) {
                alpha.push_back(row[4 * x + 3]);
                const float luminance =
                    0.299f * row[4 * x] + 0.587f * row[4 * x + 1] + 0.114f * row[4 * x + 2];
                light.push_back(luminance / 255.0f);
            }
        }
        al_unlock_bitmap(bitmap);
    }
    int at(int x, int y) const { return alpha[static_cast<size_t>(y * w + x)]; }
    // Mean brightness, 0 to 1, of the opaque colour in a rectangle.
    float brightness(int x0, int y0, int x1, int y1) const {
        float sum = 0.0f;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                sum += light[static_cast<size_t>(y * w + x)];
            }
        }
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    }
    int painted() const {
        int count = 0;
        for (unsigned char a : alpha) {
            count += a != 0 ? 1 : 0;
        }
        return count;
    }
    // The distance from the frame centre to the farthest painted pixel.
    float reach() const {
        float farthest = 0.0f;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (at(x, y) != 0) {
                    farthest = std::max(farthest, std::hypot(x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f));
                }
            }
        }
        return farthest;
    }
    int w;
    int h;

  private:
    std::vector<unsigned char> alpha;
    std::vector<float> light;
};

std::unique_ptr<QV_Sprite> loadSheet(const std::string& path) {
    return std::make_unique<QV_Sprite>(TestWorkspace::dataDir() + "objects/" + path + ".png",
                                       EngineApp::get().getDisplay(), 0, 0, nullptr,
                                       QV_Sprite::HitMode::HIT_BOX);
}

ALLEGRO_BITMAP* loadImage(const std::string& path) {
    EngineApp::get(); // the image loaders, also for the first test of a run
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* image = al_load_bitmap((TestWorkspace::dataDir() + path).c_str());
    al_set_new_bitmap_flags(oldFlags);
    return image;
}

struct SheetCase {
    const char* path;        // below objects/, without extension
    std::vector<int> frames; // every frame the game draws from this sheet
};

const std::vector<SheetCase> SHEETS = {
    {"cursor", {0, 1, 2, 3, 4, 5, 6}},
    {"icons", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {"particles", {1, 2, 5}},
    {"cannons", {0, 1, 2, 4, 8, 10}},
    {"shields_big", {0, 1, 2, 3}},
    {"shields_medium", {0, 1, 2, 3}},
    {"shields_little", {0, 1, 2, 3}},
    {"lights", {0}},
    {"player/cannon", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15}},
    {"player/base", {0, 1, 2, 3}},
    {"enemies/hunter", {0, 1, 2}},
    {"enemies/bandit", {0, 1, 2, 3}},
    {"enemies/cruiser", {0, 1, 2, 3}},
    {"enemies/armadillo", {0, 1, 2, 3}},
};

} // namespace

TEST(SpriteSheets, HoldEveryFrameTheGameDrawsAndMatchTheirDataFiles) {
    for (const SheetCase& c : SHEETS) {
        SCOPED_TRACE(c.path);
        const auto sheet = loadSheet(c.path);
        ASSERT_GT(sheet->getRows() * sheet->getColumns(), c.frames.back());
        ALLEGRO_BITMAP* image = loadImage(std::string("objects/") + c.path + ".png");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(al_get_bitmap_width(image), sheet->getColumns() * sheet->getWidth());
        EXPECT_EQ(al_get_bitmap_height(image), sheet->getRows() * sheet->getHeight());
        al_destroy_bitmap(image);
        for (int frame : c.frames) {
            EXPECT_GT(Opacity(sheet->getFrame(frame)).painted(), 4) << "frame " << frame << " is empty";
        }
    }
}

TEST(SpriteSheets, CursorAndIconsHaveTheSizeTheScreensLeaveThem) {
    QV_Font menuFont(TestWorkspace::dataDir() + "font_menu.png", EngineApp::get().getDisplay());
    const auto cursor = loadSheet("cursor");
    // It covers the two blanks that open every menu row.
    EXPECT_NEAR(cursor->getWidth(), menuFont.getTextWidth("  "), 4);
    EXPECT_LE(cursor->getHeight(), menuFont.getLineHeight());
    const auto icons = loadSheet("icons");
    EXPECT_EQ(icons->getWidth(), 40);
    EXPECT_EQ(icons->getHeight(), 40);
}

TEST(CraftSheets, PointToTheRightAboutTheFrameCentre) {
    for (const char* path : {"enemies/hunter", "enemies/bandit", "enemies/cruiser", "enemies/armadillo"}) {
        SCOPED_TRACE(path);
        const auto sheet = loadSheet(path);
        const Opacity craft(sheet->getFrame(1));
        double sumX = 0.0;
        double sumY = 0.0;
        double mass = 0.0;
        int noseX = -1;
        int noseY = -1;
        for (int y = 0; y < craft.h; ++y) {
            for (int x = 0; x < craft.w; ++x) {
                const int a = craft.at(x, y);
                sumX += a * (x + 0.5);
                sumY += a * (y + 0.5);
                mass += a;
                if (a > 128 && x > noseX) {
                    noseX = x;
                    noseY = y;
                }
            }
        }
        ASSERT_GT(mass, 0.0);
        // Seen from above and mirror-symmetric about the flight line, which runs through the
        // centre; the body is centred on the pivot, the nose at the right.
        EXPECT_NEAR(sumY / mass, craft.h / 2.0, 1.0);
        EXPECT_NEAR(sumX / mass, craft.w / 2.0, craft.w / 6.0);
        EXPECT_NEAR(noseY + 0.5, craft.h / 2.0, 3.0);
        EXPECT_GT(noseX, craft.w * 3 / 4);
    }
}

TEST(ShieldSheets, HitShapeIsADiscAroundWhatEachShieldProtects) {
    struct ShieldCase {
        const char* shield;
        const char* craft;
        int craftFrame;
    };
    const ShieldCase cases[] = {
        {"shields_big", "player/base", 0},          {"shields_medium", "enemies/cruiser", 1},
        {"shields_little", "enemies/hunter", 1},    {"shields_little", "enemies/bandit", 1},
        {"shields_little", "enemies/armadillo", 1},
    };
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.shield) + " around " + c.craft);
        const auto shield = loadSheet(c.shield);
        const auto craft = loadSheet(c.craft);
        const Opacity shape(shield->getFrame(0));
        // A solid disc: painted in the middle and all the way to near its rim, clear at the
        // corners, so that the pixel test answers the same whichever way the shield turns.
        EXPECT_NE(shape.at(shape.w / 2, shape.h / 2), 0);
        EXPECT_EQ(shape.at(0, 0), 0);
        EXPECT_EQ(shape.at(shape.w - 1, shape.h - 1), 0);
        const float radius = shape.reach();
        EXPECT_NE(shape.at(shape.w / 2 + static_cast<int>(radius) - 3, shape.h / 2), 0);
        EXPECT_NE(shape.at(shape.w / 2, shape.h / 2 - static_cast<int>(radius) + 3), 0);
        // The shield sits on the craft's pivot; the craft turns inside it.
        EXPECT_LE(Opacity(craft->getFrame(c.craftFrame)).reach(), radius);
    }
}

TEST(BaseSheet, OutpostStandsOnTheGroundWithTheTurretOnItsRoof) {
    constexpr int BASE_Y = BasePlace::Y;          // world y of the base's pivot, the frame centre
    constexpr int TURRET_Y = BasePlace::GUNS_Y;   // world y of both cannons' pivot
    constexpr int GROUND_Y = BasePlace::GROUND_Y; // world y of the pad the base stands on
    const auto base = loadSheet("player/base");
    const int top = BASE_Y - base->getHeight() / 2;
    const Opacity hitShape(base->getFrame(0));
    // Bullets that strike the turret strike the base.
    EXPECT_NE(hitShape.at(base->getWidth() / 2, TURRET_Y - top), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Opacity look(base->getFrame(frame));
        int lowest = -1;
        for (int y = 0; y < look.h; ++y) {
            for (int x = 0; x < look.w; ++x) {
                if (look.at(x, y) > 128) {
                    lowest = y;
                }
            }
        }
        EXPECT_NEAR(top + lowest + 1, GROUND_Y, 2);
    }
}

TEST(ScreenPictures, FillTheScreenAndKeepTheirTextPlacesDark) {
    struct TextPlace {
        int x0, y0, x1, y1; // where white or light text is written on the picture
    };
    struct ScreenCase {
        const char* file;
        int width, height;
        std::vector<TextPlace> places;
    };
    const ScreenCase cases[] = {
        // The loader's gauge: the slot its bar fills and the line of its text.
        {"loader.png", 1024, 768, {{272, 646, 752, 660}, {262, 664, 762, 690}}},
        // The menu pages: a message over the title, the title two lines of 24 above y 540, up to
        // nine rows of up to 18 characters.
        {"menu.png", 1024, 768, {{740, 444, 956, 756}}},
        // The message line, a shop cell's texts, the inventory's choices and the exit.
        {"shop.png",
         1024,
         768,
         {{0, 0, 1024, 20}, {47, 41, 250, 116}, {259, 590, 1010, 662}, {3, 639, 140, 663}}},
        // The panel's score and cannon rows and the scanner read-outs.
        {"osd.png", 1024, 96, {{3, 5, 350, 25}, {363, 5, 720, 25}, {984, 5, 1024, 94}}},
    };
    constexpr float READABLE = 0.3f; // brightest mean background under white text
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.file);
        ALLEGRO_BITMAP* image = loadImage(c.file);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(al_get_bitmap_width(image), c.width);
        EXPECT_EQ(al_get_bitmap_height(image), c.height);
        const Opacity picture(image);
        EXPECT_EQ(picture.painted(), c.width * c.height) << "the picture has transparent holes";
        for (const TextPlace& t : c.places) {
            EXPECT_LT(picture.brightness(t.x0, t.y0, t.x1, t.y1), READABLE)
                << "text at " << t.x0 << ", " << t.y0 << " would be hard to read";
        }
        al_destroy_bitmap(image);
    }
}

TEST(GameIcons, EverySizeIsTheSameRoundedTileAndTheWindowShowsTheDesktopsOwn) {
    EngineApp::get(); // the image loaders
    ALLEGRO_BITMAP* windowIcon = loadImage("icon.png");
    ASSERT_NE(windowIcon, nullptr);
    EXPECT_EQ(al_get_bitmap_width(windowIcon), 64);
    al_destroy_bitmap(windowIcon);
    const std::string desktop = std::string(OUTPOST_ICON_DIR) + "/";
    EXPECT_EQ(TestWorkspace::readFile(TestWorkspace::dataDir() + "icon.png"),
              TestWorkspace::readFile(desktop + "64x64/apps/melange-outpost.png"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string path =
            desktop + std::to_string(size) + "x" + std::to_string(size) + "/apps/melange-outpost.png";
        const int oldFlags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* icon = al_load_bitmap(path.c_str());
        al_set_new_bitmap_flags(oldFlags);
        ASSERT_NE(icon, nullptr) << path;
        EXPECT_EQ(al_get_bitmap_width(icon), size);
        EXPECT_EQ(al_get_bitmap_height(icon), size);
        const Opacity picture(icon);
        // Clear beyond the rounded corners (at 16 pixels a corner pixel still grazes the
        // curve), opaque from edge to edge along the middle.
        EXPECT_LT(picture.at(0, 0), 64);
        EXPECT_LT(picture.at(size - 1, size - 1), 64);
        for (int i = 0; i < size; ++i) {
            EXPECT_GT(picture.at(i, size / 2), 200) << "x " << i;
        }
        al_destroy_bitmap(icon);
    }
}

namespace {
// WCAG's relative luminance of an sRGB colour, 0 to 1, and the contrast ratio of two.
double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
struct Rgba {
    double r, g, b, a;
};
std::vector<Rgba> pixelsOf(ALLEGRO_BITMAP* bitmap) {
    std::vector<Rgba> pixels;
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) {
            // Stored premultiplied.
            const double a = row[4 * x + 3] / 255.0;
            pixels.push_back({row[4 * x] / 255.0, row[4 * x + 1] / 255.0, row[4 * x + 2] / 255.0, a});
        }
    }
    al_unlock_bitmap(bitmap);
    return pixels;
}
} // namespace

// The raiders' rounds, drawn at the opacity a flying bullet has, stand out against every
// colour of every stage's sky: enough of each round's pixels differ from the sky behind them
// by at least the 3 : 1 contrast that a shape needs to be seen at a glance.
TEST(CraftSheets, RaidersRoundsStandOutAgainstEverySky) {
    constexpr int STAGES = StageFiles::STAGES;
    constexpr double BULLET_OPACITY = 200.0 / 255.0;
    constexpr double READABLE = 3.0;
    constexpr int MIN_READABLE_PIXELS = 16;
    const auto sheet = loadSheet("cannons");
    const struct {
        const char* name;
        int frame;
    } rounds[] = {{"bandits' and cruisers' bolt", 1}, {"hunters' pellet", 2}, {"armadillos' slug", 4}};
    for (const auto& round : rounds) {
        const std::vector<Rgba> pixels = pixelsOf(sheet->getFrame(round.frame));
        int fewest = 1 << 30;
        int worstStage = 0;
        int worstRow = 0;
        for (int s = 0; s < STAGES; ++s) {
            ALLEGRO_BITMAP* sky = loadImage("stages/" + std::to_string(s) + "/bg.png");
            ASSERT_NE(sky, nullptr);
            const std::vector<Rgba> skyRows = pixelsOf(sky);
            for (std::size_t row = 0; row < skyRows.size(); ++row) {
                const Rgba& back = skyRows[row];
                const double skyLight = luminance(back.r, back.g, back.b);
                int readable = 0;
                for (const Rgba& p : pixels) {
                    const double a = p.a * BULLET_OPACITY;
                    if (a <= 0.0) {
                        continue;
                    }
                    // Premultiplied colour over the sky.
                    const double r = p.r * BULLET_OPACITY + back.r * (1.0 - a);
                    const double g = p.g * BULLET_OPACITY + back.g * (1.0 - a);
                    const double b = p.b * BULLET_OPACITY + back.b * (1.0 - a);
                    readable += contrast(luminance(r, g, b), skyLight) >= READABLE ? 1 : 0;
                }
                if (readable < fewest) {
                    fewest = readable;
                    worstStage = s;
                    worstRow = static_cast<int>(row);
                }
            }
            al_destroy_bitmap(sky);
        }
        std::printf("%s: at least %d pixels at 3:1 or more against every sky (fewest: stage %d, row %d)\n",
                    round.name, fewest, worstStage + 1, worstRow);
        EXPECT_GE(fewest, MIN_READABLE_PIXELS) << round.name;
    }
}

// The stage map prints a reached cell's "*N" in its top left corner, over the selection frame:
// the frame keeps that corner clear but for its thin outline.
TEST(SpriteSheets, StageSelectionFrameLeavesTheNumbersCornerClear) {
    constexpr int SELECTION_FRAME = 14;
    constexpr int OUTLINE = 4;                         // pixels of the frame's outline along its edges
    constexpr int LABEL_RIGHT = 48, LABEL_BOTTOM = 22; // beyond the widest label, "*12"
    const auto sheet = loadSheet("stagemap");
    const Opacity frame(sheet->getFrame(SELECTION_FRAME));
    int covered = 0;
    for (int y = OUTLINE; y < LABEL_BOTTOM; ++y) {
        for (int x = OUTLINE; x < LABEL_RIGHT; ++x) {
            covered += frame.at(x, y) > 64 ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0);
}
