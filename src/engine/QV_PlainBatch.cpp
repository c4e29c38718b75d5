#include "QV_PlainBatch.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

QV_PlainBatch::QV_PlainBatch(bool on) : flush(), mode(0) {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    const bool fixedPipeline = display != nullptr && (al_get_display_flags(display) & ALLEGRO_OPENGL) != 0 &&
                               (al_get_display_flags(display) & ALLEGRO_PROGRAMMABLE_PIPELINE) == 0;
    if (!on || !fixedPipeline) {
        return;
    }
    // The mode is read when a batch is drawn, not when a draw is queued: the batch waiting goes
    // first, under the mode it was queued with.
    flush.emplace();
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    al_hold_bitmap_drawing(true);
}

QV_PlainBatch::~QV_PlainBatch() {
    if (!flush) {
        return;
    }
    al_hold_bitmap_drawing(false);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}
