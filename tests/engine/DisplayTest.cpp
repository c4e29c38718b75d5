// The display: its fade (129 veils with tints 0 to 128, each flipped), the logical screen's
// place in any window, full screen with and without a window manager, and the window's icon.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_Util.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_x.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <string>
#include <unistd.h>
#include <vector>

TEST(DisplayFade, FlipsOncePerVeilAndSinksThePictureIntoTheColour) {
    QV_Display* display = EngineApp::get().getDisplay();
    al_set_target_backbuffer(display->getDisplay());
    al_clear_to_color(al_map_rgb(255, 255, 255));
    const long before = display->getFlipCount();
    // Components are taken modulo 256: 256 is black.
    display->fade(256, 0, 512, 0.0f);
    EXPECT_EQ(display->getFlipCount() - before, 129);
    // Each veil keeps 1 - (64 / 255) * (i / 255) of the picture: after tints 0..128 a white
    // screen ends black, but for the rounding of an 8-bit back buffer.
    unsigned char r = 255, g = 255, b = 255;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(display->getDisplay()), 10, 10), &r, &g, &b);
    EXPECT_LE(r, 8);
    EXPECT_LE(g, 8);
    EXPECT_LE(b, 8);
}

TEST(DisplaySize, ReportsTheRequestedSize) {
    QV_Display* display = EngineApp::get().getDisplay();
    EXPECT_EQ(display->getWidth(), 1024);
    EXPECT_EQ(display->getHeight(), 768);
    EXPECT_EQ(display->getMaxFPS(), 60);
}

namespace {
// The window resized as a player drags it, and the resize taken as the frame loop takes it.
void resizeWindow(QV_Display* display, int width, int height) {
    al_resize_display(display->getDisplay(), width, height); // false when the size is the same
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_DISPLAY_RESIZE;
    event.display.source = display->getDisplay();
    event.display.width = width;
    event.display.height = height;
    display->feedEvent(event);
}
} // namespace

// The logical screen of 1024 x 768 keeps its aspect in any window: the largest scale that
// fits, centred, black bars on the two other sides.
TEST(DisplayScaling, TheLogicalScreenFillsTheWindowWholeAndCentred) {
    QV_Display* display = EngineApp::get().getDisplay();
    const struct {
        int windowWidth, windowHeight;
        int viewX, viewY, viewWidth, viewHeight;
        bool scaled;
    } cases[] = {
        {1024, 768, 0, 0, 1024, 768, false},  // the logical size: drawn straight into the window
        {2048, 1536, 0, 0, 2048, 1536, true}, // twice over
        {1280, 1024, 0, 32, 1280, 960, true}, // a 5:4 monitor: bars above and below
        {800, 600, 0, 0, 800, 600, true},     // smaller than the logical screen
        {1600, 768, 288, 0, 1024, 768, true}, // wide: bars left and right, unscaled height
    };
    for (const auto& c : cases) {
        resizeWindow(display, c.windowWidth, c.windowHeight);
        const std::string name = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
        EXPECT_EQ(display->getWindowWidth(), c.windowWidth) << name;
        EXPECT_EQ(display->getWindowHeight(), c.windowHeight) << name;
        EXPECT_EQ(display->getViewX(), c.viewX) << name;
        EXPECT_EQ(display->getViewY(), c.viewY) << name;
        EXPECT_EQ(display->getViewWidth(), c.viewWidth) << name;
        EXPECT_EQ(display->getViewHeight(), c.viewHeight) << name;
        EXPECT_EQ(display->isScaled(), c.scaled) << name;
        // Drawing is in the logical screen's pixels, whatever the window: what the target
        // shows of it is the logical screen.
        QV_Util::Region seen{};
        ASSERT_TRUE(QV_Util::targetRegion(seen)) << name;
        EXPECT_EQ(seen.left, 0) << name;
        EXPECT_EQ(seen.top, 0) << name;
        EXPECT_EQ(seen.right, 1024) << name;
        EXPECT_EQ(seen.bottom, 768) << name;
        EXPECT_EQ(display->getWidth(), 1024) << name;
    }
    resizeWindow(display, 1024, 768);
}

// At a whole-number scale every pixel of the logical screen becomes a square of whole pixels:
// a chequer of single black and white pixels comes out with no grey between them, and the
// bars stay black. (A logical screen small enough that twice it fits the test run's screen:
// the pixels of a window beyond the screen cannot be read back.)
TEST(DisplayScaling, AWholeNumberScaleAddsNoBlur) {
    QV_Display* display = EngineApp::get().getDisplay();
    display->setMode(320, 240, 320, 240, false);
    EXPECT_EQ(display->getWindowWidth(), 320) << "a window takes the new logical size";
    resizeWindow(display, 640, 512); // scale 2, bars of 16 pixels above and below
    ASSERT_TRUE(display->isScaled());
    ASSERT_EQ(display->getViewY(), 16);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x + y) % 2 == 0) {
                al_draw_filled_rectangle(x, y, x + 1, y + 1, al_map_rgb(255, 255, 255));
            }
        }
    }
    // Drawing beyond the logical screen stays out of the bars.
    al_draw_filled_rectangle(0, -20, 32, 0, al_map_rgb(255, 255, 255));
    display->compose();
    ALLEGRO_BITMAP* window = al_get_backbuffer(display->getDisplay());
    al_lock_bitmap(window, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            unsigned char r = 0, g = 0, b = 0;
            al_unmap_rgb(al_get_pixel(window, x, 16 + y), &r, &g, &b);
            const unsigned char expected = ((x / 2) + (y / 2)) % 2 == 0 ? 255 : 0;
            ASSERT_EQ(r, expected) << "window pixel " << x << "," << 16 + y;
        }
        unsigned char r = 1, g = 1, b = 1;
        al_unmap_rgb(al_get_pixel(window, y, 15), &r, &g, &b);
        ASSERT_EQ(r + g + b, 0) << "the bar above, x " << y;
    }
    al_unlock_bitmap(window);
    display->setMode(1024, 768, 1024, 768, false);
    EXPECT_FALSE(display->isScaled());
    display->flip();
}

// Pixels and clips are given in the logical screen's pixels: in a window twice as large, a
// pixel is a square of two by two, and a clip cuts at twice its place.
TEST(DisplayScaling, PixelsAndClipsFollowTheScale) {
    QV_Display* display = EngineApp::get().getDisplay();
    display->setMode(320, 240, 320, 240, false);
    for (const int scale : {1, 2}) {
        resizeWindow(display, 320 * scale, 240 * scale);
        const std::string name = "scale " + std::to_string(scale);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        QV_Util::pixel(10.3f, 5.7f, 255, 255, 255); // the pixel (10, 5)
        {
            const QV_Util::NarrowedClip clip({40, 20, 48, 24});
            EXPECT_FALSE(clip.isEmpty()) << name;
            al_clear_to_color(al_map_rgb(0, 0, 255));
        }
        EXPECT_TRUE(QV_Util::NarrowedClip({400, 0, 410, 10}).isEmpty()) << name << ": beyond the screen";
        display->compose();
        ALLEGRO_BITMAP* window = al_get_backbuffer(display->getDisplay());
        al_lock_bitmap(window, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < 30 * scale; ++y) {
            for (int x = 0; x < 50 * scale; ++x) {
                unsigned char r = 0, g = 0, b = 0;
                al_unmap_rgb(al_get_pixel(window, x, y), &r, &g, &b);
                const int lx = x / scale;
                const int ly = y / scale;
                const bool white = lx == 10 && ly == 5;
                const bool blue = lx >= 40 && lx < 48 && ly >= 20 && ly < 24;
                ASSERT_EQ(r, white ? 255 : 0) << name << ", window pixel " << x << "," << y;
                ASSERT_EQ(b, white || blue ? 255 : 0) << name << ", window pixel " << x << "," << y;
            }
        }
        al_unlock_bitmap(window);
        display->flip();
    }
    display->setMode(1024, 768, 1024, 768, false);
    display->flip();
}

// A window manager is told by its check window, which the root window and the check window
// itself both name. Each case builds its own stand-in for the root window (a plain window of
// the test's own connection), so that the real desktop stays as it is for everyone else.
TEST(DisplayWindowManager, IsToldByACheckWindowThatNamesItself) {
    EngineApp::get();
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Window desktop = DefaultRootWindow(x);
    auto name = [&](Window from, Window named) {
        XChangeProperty(x, from, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&named), 1);
    };
    enum class Check { NONE, SELF, SILENT, GONE, OTHER, NOT_A_WINDOW };
    const struct {
        const char* name;
        Check check;
        bool managed;
    } cases[] = {
        {"no window manager ever ran", Check::NONE, false},
        {"a running window manager", Check::SELF, true},
        {"a check window that names nothing", Check::SILENT, false},
        {"the check window of one that has ended is gone", Check::GONE, false},
        {"a check window that names another window", Check::OTHER, false},
        {"the name is not of a window", Check::NOT_A_WINDOW, false},
    };
    for (const auto& c : cases) {
        const Window root = XCreateSimpleWindow(x, desktop, 0, 0, 1, 1, 0, 0, 0);
        const Window checkWindow = XCreateSimpleWindow(x, desktop, 0, 0, 1, 1, 0, 0, 0);
        const Window other = XCreateSimpleWindow(x, desktop, 0, 0, 1, 1, 0, 0, 0);
        switch (c.check) {
        case Check::NONE:
            break;
        case Check::SELF:
            name(root, checkWindow);
            name(checkWindow, checkWindow);
            break;
        case Check::SILENT:
            name(root, checkWindow);
            break;
        case Check::GONE:
            name(root, checkWindow);
            name(checkWindow, checkWindow);
            XDestroyWindow(x, checkWindow);
            break;
        case Check::OTHER:
            name(root, checkWindow);
            name(checkWindow, other);
            break;
        case Check::NOT_A_WINDOW: {
            const long number = static_cast<long>(checkWindow);
            name(checkWindow, checkWindow);
            XChangeProperty(x, root, check, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&number), 1);
            break;
        }
        }
        XSync(x, False);
        EXPECT_EQ(QV_Display::isWindowManaged(x, root), c.managed) << c.name;
        XDestroyWindow(x, root);
        if (c.check != Check::GONE) {
            XDestroyWindow(x, checkWindow);
        }
        XDestroyWindow(x, other);
    }
    XCloseDisplay(x);
}

// The test runs have no window manager. Full screen is then a window of the desktop's size at
// its corner, not the library's full-screen window (which waits a second for a window manager
// at each switch); leaving it gives the window of the logical size back.
TEST(DisplayFullScreen, WithoutAWindowManagerIsAWindowCoveringTheDesktop) {
    QV_Display* display = EngineApp::get().getDisplay();
    ALLEGRO_MONITOR_INFO desktop;
    ASSERT_TRUE(al_get_monitor_info(0, &desktop));
    display->setMode(640, 480, 640, 480, false);
    ASSERT_EQ(display->getWindowWidth(), 640);
    for (bool on : {true, false, true, false}) {
        const char* const what = on ? "full screen" : "window";
        ASSERT_TRUE(display->setFullscreen(on)) << what;
        EXPECT_EQ(display->isFullscreen(), on) << what;
        EXPECT_EQ(al_get_display_flags(display->getDisplay()) & ALLEGRO_FULLSCREEN_WINDOW, 0) << what;
        EXPECT_EQ(display->getWindowWidth(), on ? desktop.x2 - desktop.x1 : 640) << what;
        EXPECT_EQ(display->getWindowHeight(), on ? desktop.y2 - desktop.y1 : 480) << what;
        if (on) {
            int left = -1;
            int top = -1;
            al_get_window_position(display->getDisplay(), &left, &top);
            EXPECT_EQ(left, desktop.x1) << what;
            EXPECT_EQ(top, desktop.y1) << what;
        }
    }
    display->setMode(1024, 768, 1024, 768, false);
    EXPECT_FALSE(display->isScaled());
}

namespace {
// The window's icon as the desktop reads it: width, height and pixels as 0xAARRGGBB; empty
// while the window has none.
std::vector<unsigned long> windowIcon(Display* x, Window window) {
    const Atom icon = XInternAtom(x, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(x, window, icon, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        format == 32) {
        // 32-bit items come as longs, which may carry the sign of bit 31.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            values.push_back(longs[i] & 0xfffffffful);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}
} // namespace

// An icon larger than any desktop shows is scaled down to 256 pixels a side, its shape and its
// colours kept: the X server refuses a request of its whole size (a 2048 x 2048 icon is 16 MB),
// which ended the game with an X error. Run in a child, which has a window of its own.
TEST(DisplayIcon, ALargeIconIsScaledDownToFitAndTheGameGoesOn) {
    const struct {
        const char* name;
        int width, height;
        unsigned long iconWidth, iconHeight;
    } cases[] = {
        {"small enough", 64, 64, 64, 64},
        {"2048 x 2048", 2048, 2048, 256, 256},
        {"wide", 4096, 1024, 256, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                TimeLimit::start(TimeLimit::DEATH_TEST_SECONDS, "the icon did not arrive");
                QV_Display* display = EngineApp::get().getDisplay();
                // Red on the left half, half-transparent blue on the right.
                const std::string path = TestWorkspace::freshDir("icon") + "icon.png";
                ImageFixture::writeImage(path, c.width, c.height, [&](int px, int) {
                    return px < c.width / 2 ? al_map_rgba(255, 0, 0, 255) : al_map_rgba(0, 0, 255, 128);
                });
                display->setIcon(path);
                Display* x = XOpenDisplay(nullptr);
                const Window window = al_get_x_window_id(display->getDisplay());
                // The window had the pack's icon before: this one is told by its pixels.
                const unsigned long w = c.iconWidth;
                auto isTheNewIcon = [&](const std::vector<unsigned long>& icon) {
                    return icon.size() == 2 + w * c.iconHeight && icon[0] == w && icon[1] == c.iconHeight &&
                           icon[2] == 0xffff0000ul && icon[2 + w - 1] == 0x800000fful;
                };
                bool right = false;
                for (int attempt = 0; attempt < 500 && !right; ++attempt) {
                    al_rest(0.01);
                    right = isTheNewIcon(windowIcon(x, window));
                }
                _exit(right ? 0 : 3); // straight out: no exit work, no leak report of the libraries
            },
            testing::ExitedWithCode(0), "");
    }
}
