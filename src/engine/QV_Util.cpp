#include "QV_Util.h"

#include <GL/gl.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_native_dialog.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr double PI = 3.141592653589793;
bool errorBoxShown = true;
// The largest block the C library's heap serves (its own limit), and the free memory at the
// top of the heap it keeps: well above what a frame's buffers take.
constexpr int KEPT_BLOCK_BYTES = 32 * 1024 * 1024;
constexpr int KEPT_FREE_BYTES = 64 * 1024 * 1024;
constexpr float PIXEL_HALF = 0.5f; // half a pixel's side, in drawing coordinates
constexpr size_t BYTES_PER_PIXEL = 4;

// Whether the texture made from the memory bitmap `bitmap` is stored in the screen's byte order
// (BGRA), in which Mesa's software renderer fills a plain quad from it row by row (see
// QV_PlainBatch); stored as the library stores it (RGBA), every pixel takes the slow path.
// Pictures of another format, or without OpenGL, are converted by the library as they are.
bool storedInScreenOrder(ALLEGRO_BITMAP* bitmap) {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    return display != nullptr && (al_get_display_flags(display) & ALLEGRO_OPENGL) != 0 &&
           (al_get_bitmap_flags(bitmap) & ALLEGRO_MEMORY_BITMAP) != 0 &&
           al_get_bitmap_format(bitmap) == ALLEGRO_PIXEL_FORMAT_ARGB_8888 &&
           al_get_bitmap_width(bitmap) > 0 && al_get_bitmap_height(bitmap) > 0;
}

// Fills the texture of the video bitmap `texture` with the pixels of the memory bitmap `memory`,
// of the same size, in the screen's byte order; `memory` is turned upside down on the way, as a
// texture holds its rows bottom first. A texture larger than its bitmap (the library makes none
// narrower or lower than 16 pixels) holds the bitmap in its first rows and columns, the rest
// clear. False, with the texture as it was, when it cannot be filled.
bool fillInScreenOrder(ALLEGRO_BITMAP* texture, ALLEGRO_BITMAP* memory) {
    const GLuint name = al_get_opengl_texture(texture);
    const int width = al_get_bitmap_width(memory);
    const int height = al_get_bitmap_height(memory);
    int textureWidth = 0;
    int textureHeight = 0;
    al_get_opengl_texture_size(texture, &textureWidth, &textureHeight);
    if (name == 0 || textureWidth < width || textureHeight < height) {
        return false;
    }
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(memory, ALLEGRO_PIXEL_FORMAT_ARGB_8888, ALLEGRO_LOCK_READWRITE);
    if (region == nullptr) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * BYTES_PER_PIXEL;
    auto row = [region](int y) { return static_cast<char*>(region->data) + y * region->pitch; };
    // In place: the memory bitmap goes once its texture is filled, and a copy of this size would
    // fault in pages of its own.
    std::vector<char> spare(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        std::memcpy(spare.data(), row(y), rowBytes);
        std::memcpy(row(y), row(height - 1 - y), rowBytes);
        std::memcpy(row(height - 1 - y), spare.data(), rowBytes);
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    // The unsized format, which Mesa keeps in the order it is given; the library's sized one it
    // keeps as RGBA. Stored whole first (a padded texture clear), then the bitmap's rows.
    const bool padded = textureWidth != width || textureHeight != height;
    const std::vector<char> clear(padded ? static_cast<size_t>(textureWidth) *
                                               static_cast<size_t>(textureHeight) * BYTES_PER_PIXEL
                                         : 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 padded ? clear.data() : nullptr);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, region->pitch / static_cast<int>(BYTES_PER_PIXEL));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, region->data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    al_unlock_bitmap(memory);
    return true;
}

ALLEGRO_COLOR rgb(int r, int g, int b) {
    return al_map_rgb(static_cast<unsigned char>(r & 0xff), static_cast<unsigned char>(g & 0xff),
                      static_cast<unsigned char>(b & 0xff));
}
} // namespace

// Primitives are drawn at once, while held bitmap draws wait for the batch to be flushed: a
// primitive drawn inside held drawing first flushes what is waiting, so the picture keeps the
// order of the calls (a bar over its panel, not under it).
QV_Util::DrawingFlush::DrawingFlush() : held(al_is_bitmap_drawing_held()) {
    if (held) {
        al_hold_bitmap_drawing(false);
    }
}

QV_Util::DrawingFlush::~DrawingFlush() {
    if (held) {
        al_hold_bitmap_drawing(true);
    }
}

void QV_Util::flushToRenderer() {
    const DrawingFlush flush;
    glFlush();
}

void QV_Util::finishRendering() {
    const DrawingFlush flush;
    glFinish();
}

void QV_Util::errorBox(ALLEGRO_DISPLAY* display, const std::string& message) {
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    if (errorBoxShown) {
        al_show_native_message_box(display, "Error", "", message.c_str(), nullptr, ALLEGRO_MESSAGEBOX_ERROR);
    }
}

void QV_Util::setErrorBoxShown(bool shown) {
    errorBoxShown = shown;
}

void QV_Util::fatalError(ALLEGRO_DISPLAY* display, const std::string& message) {
    errorBox(display, message);
    // The process ends here without the library's shutdown: once the sound is set up, that
    // shutdown (the voice detached from its driver's thread) can block for minutes, and the
    // decoding workers may still run. Nothing the game writes is left open at this point (its
    // files are written whole and closed at once); the standard streams are flushed by hand,
    // since _exit does not.
    std::fflush(nullptr);
    _exit(1);
}

std::string QV_Util::loadFailure(const std::string& kind, const std::string& path) {
    const std::string named = kind + " '" + path + "'";
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return named + (errno == ENOENT ? " not found!"
                                        : " cannot be read (" + std::string(std::strerror(errno)) + ")!");
    }
    if (!S_ISREG(info.st_mode)) {
        return named + " cannot be read (not a regular file)!";
    }
    if (access(path.c_str(), R_OK) != 0) {
        return named + " cannot be read (" + std::string(std::strerror(errno)) + ")!";
    }
    return named + " has bad data!";
}

void QV_Util::loader(ALLEGRO_BITMAP* background, ALLEGRO_FONT* font, const std::string& text, int percent,
                     const LoaderLayout& layout, int r, int g, int b) {
    const int filled = percent * layout.barWidth / 100;
    if (background != nullptr) {
        al_draw_bitmap(background, 0, 0, 0);
    } else {
        clearColor(0, 0, 0);
    }
    if (filled > 0) {
        rectangle(static_cast<float>(layout.barX), static_cast<float>(layout.barY),
                  static_cast<float>(filled), static_cast<float>(layout.barHeight), r, g, b, true);
        // A lighter top line: the bar reads as lit from above, like the panels around it.
        rectangle(static_cast<float>(layout.barX), static_cast<float>(layout.barY),
                  static_cast<float>(filled), 2, (r + 255) / 2, (g + 255) / 2, (b + 255) / 2, true);
    }
    // Centred on the picture, wherever the caller has placed it; without one on the screen.
    const int width = al_get_bitmap_width(background != nullptr ? background : al_get_target_bitmap());
    const int textX = (width - al_get_text_width(font, text.c_str())) / 2;
    printText(font, text, textX, layout.textY, 255, 255, 255);
}

void QV_Util::printText(ALLEGRO_FONT* font, const std::string& text, int x, int y, int r, int g, int b) {
    al_draw_text(font, rgb(r, g, b), static_cast<float>(x), static_cast<float>(y), 0, text.c_str());
}

void QV_Util::rectangle(float x, float y, float w, float h, int r, int g, int b, bool filled) {
    const DrawingFlush flush;
    if (filled) {
        al_draw_filled_rectangle(x, y, x + w, y + h, rgb(r, g, b));
    } else {
        al_draw_rectangle(x, y, x + w, y + h, rgb(r, g, b), 1);
    }
}

void QV_Util::pixel(float x, float y, int r, int g, int b) {
    // The square of the pixel holding (x, y), as al_draw_pixel picks it (pixel centres at +0.5):
    // its edges lie half a pixel from the centre it covers, never on a centre a rounding could
    // put on either side.
    rectangle(std::floor(x), std::floor(y), 1, 1, r, g, b, true);
}

void QV_Util::drawOpaque(ALLEGRO_BITMAP* bitmap, const ALLEGRO_COLOR& tint, float cx, float cy, float x,
                         float y, float scaleX, float scaleY, float angle, int flags) {
    const OpaqueBatch batch;
    al_draw_tinted_scaled_rotated_bitmap(bitmap, tint, cx, cy, x, y, scaleX, scaleY, angle, flags);
}

QV_Util::OpaqueBatch::OpaqueBatch()
    : flush(), op(0), source(0), destination(0), alphaOp(0), alphaSource(0), alphaDestination(0) {
    // The blender is read when a batch is flushed, not when a draw is queued: the batch waiting
    // went first (`flush`), under the blender it was queued with.
    al_get_separate_blender(&op, &source, &destination, &alphaOp, &alphaSource, &alphaDestination);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_hold_bitmap_drawing(true);
}

QV_Util::OpaqueBatch::~OpaqueBatch() {
    al_hold_bitmap_drawing(false);
    al_set_separate_blender(op, source, destination, alphaOp, alphaSource, alphaDestination);
}

bool QV_Util::targetRegion(Region& region) {
    float scale = 0;
    return targetRegion(region, scale);
}

bool QV_Util::targetRegion(Region& region, float& scale) {
    const ALLEGRO_TRANSFORM* transform = al_get_current_transform();
    if (transform == nullptr) {
        return false;
    }
    scale = transform->m[0][0];
    const float dx = transform->m[3][0];
    const float dy = transform->m[3][1];
    const bool wholeScaleAndMove = scale >= 1 && scale == std::floor(scale) && transform->m[1][1] == scale &&
                                   transform->m[0][1] == 0 && transform->m[1][0] == 0 &&
                                   dx == std::floor(dx) && dy == std::floor(dy);
    if (!wholeScaleAndMove) {
        return false;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    al_get_clipping_rectangle(&x, &y, &w, &h);
    region = {(static_cast<float>(x) - dx) / scale, (static_cast<float>(y) - dy) / scale,
              (static_cast<float>(x + w) - dx) / scale, (static_cast<float>(y + h) - dy) / scale};
    return true;
}

float QV_Util::pixelEdge(float at, float scale) {
    // The first pixel centre at or after `at` begins the pixels; its pixel's leading edge.
    return std::ceil(at * scale - PIXEL_HALF) / scale;
}

QV_Util::NarrowedClip::NarrowedClip(const Region& region) : x(0), y(0), width(0), height(0), empty(false) {
    al_get_clipping_rectangle(&x, &y, &width, &height);
    float left = region.left;
    float top = region.top;
    float right = region.right;
    float bottom = region.bottom;
    const ALLEGRO_TRANSFORM* transform = al_get_current_transform();
    if (transform != nullptr) {
        al_transform_coordinates(transform, &left, &top);
        al_transform_coordinates(transform, &right, &bottom);
    }
    // The pixels whose centres lie inside the rectangle, as drawing it would fill them: from the
    // first centre at or after its leading edge to the first at or after its trailing edge.
    const auto firstCentre = [](float edge) { return static_cast<int>(std::ceil(edge - PIXEL_HALF)); };
    const int fromX = std::max(x, firstCentre(std::min(left, right)));
    const int fromY = std::max(y, firstCentre(std::min(top, bottom)));
    const int toX = std::min(x + width, firstCentre(std::max(left, right)));
    const int toY = std::min(y + height, firstCentre(std::max(top, bottom)));
    empty = toX <= fromX || toY <= fromY;
    const DrawingFlush flush;
    al_set_clipping_rectangle(fromX, fromY, std::max(0, toX - fromX), std::max(0, toY - fromY));
}

QV_Util::NarrowedClip::~NarrowedClip() {
    const DrawingFlush flush;
    al_set_clipping_rectangle(x, y, width, height);
}

bool QV_Util::NarrowedClip::isEmpty() const {
    return empty;
}

ALLEGRO_BITMAP* QV_Util::toTexture(ALLEGRO_BITMAP* bitmap) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags((flags & ~ALLEGRO_MEMORY_BITMAP) | ALLEGRO_NO_PRESERVE_TEXTURE);
    if (storedInScreenOrder(bitmap)) {
        // Filled once, by the game, rather than by the library and then again.
        ALLEGRO_BITMAP* texture = al_create_bitmap(al_get_bitmap_width(bitmap), al_get_bitmap_height(bitmap));
        if (texture != nullptr && fillInScreenOrder(texture, bitmap)) {
            al_set_new_bitmap_flags(flags);
            al_destroy_bitmap(bitmap);
            return texture;
        }
        if (texture != nullptr) {
            al_destroy_bitmap(texture);
        }
    }
    al_convert_bitmap(bitmap);
    al_set_new_bitmap_flags(flags);
    return bitmap;
}

void QV_Util::keepFreedMemory() {
    // Blocks up to the library's largest threshold come from the heap rather than from mappings
    // of their own, and the heap is not trimmed until this much lies free at its top.
    mallopt(M_MMAP_THRESHOLD, KEPT_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
}

void QV_Util::shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

void QV_Util::giveBackFreedMemory() {
    malloc_trim(0);
}

void QV_Util::releaseCodePages() {
    // A line a mapping: "start-end perms offset device inode path". Code is mapped read-only and
    // executable, privately, from its file, and never written: every page of it is the file's.
    std::ifstream maps("/proc/self/maps");
    struct Range {
        std::uintptr_t start;
        std::uintptr_t end;
    };
    std::vector<Range> code;
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string span;
        std::string perms;
        std::string offset;
        std::string device;
        std::string inode;
        std::string path;
        fields >> span >> perms >> offset >> device >> inode >> path;
        const std::size_t dash = span.find('-');
        if (perms == "r-xp" && !path.empty() && path[0] == '/' && dash != std::string::npos) {
            code.push_back({std::stoul(span.substr(0, dash), nullptr, 16),
                            std::stoul(span.substr(dash + 1), nullptr, 16)});
        }
    }
    // After the reading, which walks the mappings being changed.
    for (const Range& range : code) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address is read from the kernel's map
        madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED);
    }
}

void QV_Util::clearColor(int r, int g, int b) {
    al_clear_to_color(rgb(r, g, b));
}

namespace {
constexpr std::uint32_t KNUTH_MULTIPLIER = 2654435761u; // of multiplicative hashing, odd
} // namespace

int QV_Util::random(int n) {
    return std::rand() % (n + 1);
}

void QV_Util::seedRandom(std::uint32_t seed) {
    std::srand(seed);
}

std::uint32_t QV_Util::reseedRandom() {
    // Two draws of at least 31 bits each, spread over the seed's 32.
    const std::uint32_t seed =
        static_cast<std::uint32_t>(std::rand()) * KNUTH_MULTIPLIER ^ static_cast<std::uint32_t>(std::rand());
    std::srand(seed);
    return seed;
}

float QV_Util::degrees(float angle) {
    return static_cast<float>(static_cast<double>(angle) * 180.0 / PI);
}

float QV_Util::radians(float angle) {
    return static_cast<float>(static_cast<double>(angle) * PI / 180.0);
}

std::string QV_Util::cutExtension(std::string name) {
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) {
        return name;
    }
    return name.substr(0, dot);
}

void QV_Util::wait(float seconds) {
    al_rest(seconds);
}
