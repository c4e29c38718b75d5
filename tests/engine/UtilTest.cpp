// Small shared services: random bounds, file names, resource paths, the screen clock, pacing.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV.h"
#include "QV_Display.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <GL/gl.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

TEST(Random, StaysWithinZeroToNInclusive) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(QV_Util::random(0), 0);
    }
    bool seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        const int r = QV_Util::random(6);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 6);
        seen[r] = true;
    }
    for (bool s : seen) {
        EXPECT_TRUE(s);
    }
}

TEST(FileNames, CutExtensionRemovesFromTheLastDot) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"data/objects/cannons.png", "data/objects/cannons"},
        {"noextension", "noextension"},
        {"data/stages/0/l0.png", "data/stages/0/l0"},
        {"dir.v2/file", "dir"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QV_Util::cutExtension(c.in), c.out) << c.in;
    }
}

TEST(ResourcePaths, AreRelativeToTheWorkingFolder) {
    EXPECT_EQ(QV::stagePath(0), "data/stages/0/");
    EXPECT_EQ(QV::stagePath(11), "data/stages/11/");
    EXPECT_EQ(QV::objectPath(), "data/objects/");
    EXPECT_EQ(QV::soundPath(), "data/sounds/");
    EXPECT_EQ(QV::musicPath(), "data/musics/");
    EXPECT_EQ(QV::configFile(), "config.cfg");
}

TEST(Angles, ConvertBothWays) {
    EXPECT_FLOAT_EQ(QV_Util::degrees(QV_Util::radians(270.0f)), 270.0f);
    EXPECT_NEAR(QV_Util::radians(180.0f), 3.14159265f, 1e-6);
}

TEST(ScreenClock, CountsTheTicksFramesHandItWhileStarted) {
    EngineApp::get(); // the library timer needs the library
    QV_Timer timer(0.001);
    EXPECT_FALSE(timer.isStarted());
    timer.advance(7); // a stopped clock does not count
    EXPECT_EQ(timer.getCount(), 0);
    timer.start();
    timer.advance(12);
    timer.advance(1);
    EXPECT_EQ(timer.getCount(), 13);
    timer.start(); // a restart counts from 0 again
    EXPECT_TRUE(timer.isStarted());
    EXPECT_EQ(timer.getCount(), 0);
    timer.advance(3);
    timer.stop();
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(timer.getCount(), 0);
}

TEST(ScreenClock, TakesTheLibraryTimersTicksOnceAndWithinTheLimit) {
    EngineApp::get();
    // The library's timer counts on a thread of its own, which a busy machine may hold up and
    // which then catches up: the test waits for ticks rather than for a time, and bounds them
    // only by the time since the timer started (a few ticks over it: the timer's thread counts
    // its first interval from its own last wake). Ticks taken twice would add up to many times it.
    const double begin = al_get_time();
    QV_Timer timer(0.001);
    timer.takeTicks(0);
    int taken = 0;
    while (taken < 100 && al_get_time() - begin < 10) {
        al_rest(0.005);
        taken += timer.takeTicks(1000);
    }
    const double passedTicks = (al_get_time() - begin) * 1000; // 1 ms a tick
    EXPECT_GE(taken, 100);
    EXPECT_LE(taken, passedTicks * 1.5 + 10) << "ticks were taken twice";

    int limited = 0;
    for (const double start = al_get_time(); limited < 2 && al_get_time() - start < 10;) {
        al_rest(0.01);
        limited = timer.takeTicks(2);
        EXPECT_LE(limited, 2);
    }
    EXPECT_EQ(limited, 2);
}

// The pacing arithmetic is tested on a fake clock (PacerTest); this is its wiring to the real
// sleep and the measured rate, with bounds that no load on the machine can break: sleeps are
// never shorter than asked, and a slow frame is slow.
TEST(FramePacing, SleepsOutTheFrameButNeverAfterASlowOne) {
    EngineApp& app = EngineApp::get();
    const double begin = al_get_time();
    for (int i = 0; i < 30; ++i) {
        app.getStartTime();
        app.showFrame();
    }
    EXPECT_GT(al_get_time() - begin, 30.0 / 60.0 * 0.9);

    app.getStartTime();
    al_rest(0.05); // a frame that takes three frames' time
    app.showFrame();
    EXPECT_LT(app.getFps(), 25.0);
}

TEST(Primitives, KeepTheOrderOfTheCallsInsideHeldDrawingAndThroughAFlush) {
    QV_Display* display = EngineApp::get().getDisplay();
    ALLEGRO_BITMAP* panel = al_create_bitmap(64, 64);
    al_set_target_bitmap(panel);
    al_clear_to_color(al_map_rgb(0, 0, 255));
    ALLEGRO_BITMAP* canvas = al_create_bitmap(64, 64);
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_hold_bitmap_drawing(true);
    al_draw_bitmap(panel, 0, 0, 0);
    QV_Util::rectangle(10, 10, 20, 20, 0, 200, 0, true); // a bar over the panel
    QV_Util::pixel(40.5f, 40.5f, 255, 255, 255);
    EXPECT_TRUE(al_is_bitmap_drawing_held());
    QV_Util::flushToRenderer();
    EXPECT_TRUE(al_is_bitmap_drawing_held());
    al_draw_bitmap(panel, 48, 48, 0); // held again after the flush, over what it handed on
    al_hold_bitmap_drawing(false);
    unsigned char r = 0, g = 0, b = 0;
    al_unmap_rgb(al_get_pixel(canvas, 20, 20), &r, &g, &b);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 0);
    al_unmap_rgb(al_get_pixel(canvas, 40, 40), &r, &g, &b);
    EXPECT_EQ(r, 255);
    al_unmap_rgb(al_get_pixel(canvas, 50, 50), &r, &g, &b);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
    al_set_target_backbuffer(display->getDisplay());
    al_destroy_bitmap(canvas);
    al_destroy_bitmap(panel);
}

// A single pixel lights the pixel al_draw_pixel lights at the same coordinates, and at scale 2
// that pixel's square of four. The library's own choice is read off a memory bitmap, where it
// takes the pixel holding the point; its OpenGL point splits a tie at a whole coordinate by the
// rasterizer's rule.
TEST(Pixels, LightThePixelAlDrawPixelLightsAsASquareOfTheScale) {
    QV_Display* display = EngineApp::get().getDisplay();
    constexpr int SIZE = 64;
    const struct {
        float x, y;
    } points[] = {{10, 13},         {0, 0},           {31, 30},         {10.5f, 13.5f}, {10.25f, 13.75f},
                  {10.75f, 13.25f}, {10.99f, 13.01f}, {10.01f, 12.99f}, {7, 20.5f},     {20.5f, 7}};
    const auto lit = [](const ImageFixture::Pixels& pixels) {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                if (pixels.alpha(x, y) != 0) {
                    found.emplace_back(x, y);
                }
            }
        }
        return found;
    };
    const auto scaleBy = [](int scale) {
        ALLEGRO_TRANSFORM scaled;
        al_identity_transform(&scaled);
        al_scale_transform(&scaled, static_cast<float>(scale), static_cast<float>(scale));
        al_use_transform(&scaled);
    };
    // What al_draw_pixel lights at `scale`, in a memory bitmap.
    const auto libraryPixels = [&](float x, float y, int scale) {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* reference = al_create_bitmap(SIZE * 2, SIZE * 2);
        al_set_new_bitmap_flags(flags);
        al_set_target_bitmap(reference);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        scaleBy(scale);
        al_draw_pixel(x, y, al_map_rgb(255, 255, 255));
        const std::vector<std::pair<int, int>> pixels = lit(ImageFixture::read(reference));
        al_destroy_bitmap(reference);
        return pixels;
    };
    for (const auto& p : points) {
        const std::vector<std::pair<int, int>> library = libraryPixels(p.x, p.y, 1);
        ASSERT_EQ(library.size(), 1u) << p.x << "," << p.y;
        for (int scale : {1, 2}) {
            ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(SIZE * 2, SIZE * 2, 0, 0);
            scaleBy(scale);
            QV_Util::pixel(p.x, p.y, 255, 255, 255);
            const std::vector<std::pair<int, int>> drawn =
                lit(ImageFixture::endCanvas(canvas, display->getDisplay()));
            std::vector<std::pair<int, int>> square;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    square.emplace_back(library[0].first * scale + dx, library[0].second * scale + dy);
                }
            }
            EXPECT_EQ(drawn, square) << "at " << p.x << "," << p.y << ", scale " << scale;
            // The library's own pixel at this scale lies in the square.
            const std::vector<std::pair<int, int>> scaled = libraryPixels(p.x, p.y, scale);
            ASSERT_EQ(scaled.size(), 1u) << p.x << "," << p.y << ", scale " << scale;
            EXPECT_NE(std::find(square.begin(), square.end(), scaled[0]), square.end())
                << "at " << p.x << "," << p.y << ", scale " << scale;
        }
    }
}

TEST(Textures, KeepEveryPixelWhereItWasInTheScreensByteOrder) {
    QV_Display* display = EngineApp::get().getDisplay();
    // Every pixel its own colour, opaque and half-transparent (premultiplied). The library makes
    // no texture narrower or lower than 16 pixels: 5 x 3 lies in a larger one.
    struct Size {
        int width, height;
    } sizes[] = {{5, 3}, {20, 17}};
    for (const Size& size : sizes) {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* picture = al_create_bitmap(size.width, size.height);
        al_set_new_bitmap_flags(flags);
        ASSERT_NE(picture, nullptr);
        al_set_target_bitmap(picture);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const bool half = (x + y) % 2 == 1;
                const auto c = [half](int v) { return static_cast<unsigned char>(half ? v / 2 : v); };
                al_put_pixel(x, y,
                             al_map_rgba(c(12 * x + 10), c(14 * y + 5), c(250 - 11 * x), half ? 128 : 255));
            }
        }
        const ImageFixture::Pixels before = ImageFixture::read(picture);

        picture = QV_Util::toTexture(picture);
        ASSERT_EQ(al_get_bitmap_flags(picture) & ALLEGRO_MEMORY_BITMAP, 0);
        // Asked for in the unsized format, which Mesa keeps in the order it is given (BGRA).
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, al_get_opengl_texture(picture));
        GLint stored = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &stored);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        EXPECT_EQ(stored, GL_RGBA) << size.width << " x " << size.height;

        // Drawn without blending, the texture gives back each pixel where it was, channels
        // unswapped, rows unflipped.
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(size.width, size.height, 0, 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_bitmap(picture, 0, 0, 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        const ImageFixture::Pixels drawn = ImageFixture::endCanvas(canvas, display->getDisplay());
        EXPECT_EQ(drawn.rgba, before.rgba) << size.width << " x " << size.height;
        al_destroy_bitmap(picture);
    }
}

namespace {
// Kilobytes of the process's mappings of files with `perms`, the field `field` of /proc/self/smaps
// summed over them.
long mappedFiles(const std::string& perms, const std::string& field) {
    std::ifstream smaps("/proc/self/smaps");
    long sum = 0;
    bool counted = false;
    std::string line;
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.back() != ':') {
            std::string mode;
            std::string offset;
            std::string device;
            std::string inode;
            std::string path;
            fields >> mode >> offset >> device >> inode >> path;
            counted = mode == perms && !path.empty() && path[0] == '/';
        } else if (counted && first == field) {
            long kilobytes = 0;
            fields >> kilobytes;
            sum += kilobytes;
        }
    }
    return sum;
}

// A frame drawn through the renderer: a rectangle of one colour, read back at its middle.
uint32_t drawnRectangle() {
    ALLEGRO_DISPLAY* display = EngineApp::get().getDisplay()->getDisplay();
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(16, 16, 0, 0);
    al_draw_filled_rectangle(0, 0, 16, 16, al_map_rgb(10, 200, 30));
    return ImageFixture::endCanvas(canvas, display).at(8, 8);
}
} // namespace

// The code's pages are let go while the program runs on: the code comes back as it runs, and the
// tables the loader relocated (read-only now, each page a copy of the file's) stay as they are.
TEST(Memory, CodePagesAreLetGoAndTheProgramRunsOn) {
    const uint32_t drawnBefore = drawnRectangle(); // the renderer has built its shaders
    const long codeBefore = mappedFiles("r-xp", "Rss:");
    const long relocatedBefore = mappedFiles("r--p", "Anonymous:");
    QV_Util::releaseCodePages();
    const long codeAfter = mappedFiles("r-xp", "Rss:");
    EXPECT_LT(codeAfter, codeBefore / 2) << codeBefore << " kB of code resident before";
    EXPECT_EQ(mappedFiles("r--p", "Anonymous:"), relocatedBefore);
    EXPECT_EQ(drawnRectangle(), drawnBefore) << "the renderer draws as before";
}

TEST(Memory, BlocksGivenBackAreKeptForTheNextRequest) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer brings an allocator of its own, which keeps no account in mallinfo2.
    GTEST_SKIP() << "the C library's allocator is replaced by the sanitizer's";
#endif
    // A block of a few megabytes, as the renderer's vertex buffers in a busy frame. Mapped from
    // the system on its own, it goes back there when freed, and its pages fault in anew when it
    // is taken again; kept in the heap, it waits there for the next request. Checked in a fresh
    // process, whose heap holds no such block yet.
    constexpr size_t BLOCK = 4 * 1024 * 1024;
    auto check = [] {
        struct Round {
            size_t mapped;   // bytes mapped on their own while the block is held
            size_t keptFree; // free bytes the heap keeps once it is given back
        };
        auto takeAndGiveBack = [] {
            const size_t mappedBefore = mallinfo2().hblkhd;
            auto* block = static_cast<volatile char*>(std::malloc(BLOCK));
            for (size_t i = 0; i < BLOCK; i += 4096) {
                block[i] = 1;
            }
            const size_t mapped = mallinfo2().hblkhd - mappedBefore;
            std::free(const_cast<char*>(block));
            return Round{mapped, mallinfo2().fordblks};
        };
        // The library's start values, set, so that it does not raise them by itself as it goes.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        const Round before = takeAndGiveBack();
        QV_Util::keepFreedMemory();
        const Round kept = takeAndGiveBack();
        if (before.mapped < BLOCK || kept.mapped != 0 || kept.keptFree < BLOCK) {
            std::fprintf(stderr, "mapped %zu before, %zu and %zu kept free after\n", before.mapped,
                         kept.mapped, kept.keptFree);
            std::exit(1);
        }
        std::exit(0);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}
