// QV_Bitmap: one image and the transform and look it is drawn with (position, scale,
// rotation about a pivot, opacity, tint, flags), plus an enable flag. Owns a shared handle on
// its image: copies built from a template hold the same handle, so the image is destroyed once,
// with its last holder. Base of sprites, tile maps and the stage; draws in screen coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QV_Display;
struct ALLEGRO_BITMAP;
struct ALLEGRO_COLOR;

class QV_Bitmap {
  public:
    // With a template nothing is loaded and `path` is not used: the template's image is
    // shared. Otherwise the image at `path` is loaded; an image that cannot be loaded ends the
    // program with QV_Util::loadFailure's message ("File '<path>' not found!", "... has bad
    // data!", ...), and an image wider or higher than MAX_SIDE or
    // than the display's largest texture with "File '<path>' has bad data!". The image is read
    // in memory first, for its transparency, then becomes a texture where a display is current.
    QV_Bitmap(const std::string& path, QV_Display* display, QV_Bitmap* templateBitmap);

    // Pixels a side of the largest picture: the game's largest (a stage map's sheet, the screens'
    // backgrounds) need a third of it. A larger one, even one the renderer takes, would cost its
    // fill every frame and gigabytes of memory, and one it does not take would stay in memory and
    // be drawn a hundred times slower.
    static constexpr int MAX_SIDE = 4096;

    // Without an image until loadBitmap() gives it one: nothing is drawn from it before.
    explicit QV_Bitmap(QV_Display* display);

    void loadBitmap(const std::string& path);
    // Lets this holder's image go (the last holder frees it) with its alpha plane; loadBitmap()
    // gives it one again.
    void releaseBitmap();
    // Whether the object holds an image.
    bool hasBitmap() const { return bitmap != nullptr; }
    // Every field to its start value; `display` and the image are kept.
    void reset();
    // One turn at most is added or taken off: -90 gives 270, 450 gives 90, -400 gives -40.
    void checkValues();
    // Pivot (centerX, centerY) onto (x, y), scaled and rotated clockwise about it; nothing at
    // all when disabled. The tint is `alpha` in all four channels, which under premultiplied
    // blending fades the image uniformly.
    void draw();
    // The part of the image that an unturned draw() puts on [left, right) x [top, bottom) of
    // the target, drawn there with the blender as it stands; nothing for an empty rectangle.
    void drawPart(float left, float top, float right, float bottom);

    float getX() const;
    float getY() const;
    void setX(float value);
    void setY(float value);
    // Other objects follow this position through these addresses.
    float* getXP();
    float* getYP();
    float getScaleX() const;
    float getScaleY() const;
    void setScaleX(float value);
    void setScaleY(float value);
    float getAngle() const;
    void setAngle(float value);
    float getCenterX() const;
    float getCenterY() const;
    void setCenterX(float value);
    void setCenterY(float value);
    int getLife() const;
    void setLife(int value);
    uint8_t getAlpha() const;
    void setAlpha(uint8_t value);
    bool getEnable() const;
    void setEnable(bool value);
    ALLEGRO_BITMAP* getBitmap();
    // The height of the whole image, in pixels.
    int getHeight();
    // Whether every pixel of the image is fully opaque; such an image is drawn at full alpha
    // without blending.
    bool isOpaque() const;
    void setDisplay(QV_Display* displayP);

  protected:
    // Fills `opaque` and `alphaPlane` from `bitmap`, a memory bitmap.
    void readAlpha();
    // The colour every draw is tinted with: `alpha` times each tint factor, modulo 256.
    ALLEGRO_COLOR tint() const;
    // The flags every draw is made with.
    int drawFlags() const;
    // Whether the tint leaves colours as they are: full alpha, every factor 1.
    bool isWhiteTint() const;

    float x = 0.0f; // pixels, the pivot on the target
    float y = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float angle = 0.0f;   // degrees, clockwise on screen
    float centerX = 0.0f; // pixels, the pivot inside the image from its left edge
    float centerY = 0.0f;
    int life = 0; // a free counter for derived classes; never read here
    uint8_t alpha = 0;
    uint8_t tintRed = 0;
    uint8_t tintGreen = 0;
    uint8_t tintBlue = 0;
    uint32_t drawFlagsA = 0; // Allegro drawing flags, OR-ed into every draw
    uint32_t drawFlagsB = 0;
    bool enable = false;
    QV_Display* display; // not owned
    ALLEGRO_BITMAP* bitmap;
    // Keeps `bitmap` alive; null when this object holds no image of its own (sprites and maps
    // hand theirs to the sheet they cut from it).
    std::shared_ptr<ALLEGRO_BITMAP> image;
    bool opaque;
    // The alpha of every pixel of a loaded image that is not opaque, row by row; empty for an
    // opaque one. Kept for the sheet cut from it, which takes it over.
    std::vector<uint8_t> alphaPlane;
};
