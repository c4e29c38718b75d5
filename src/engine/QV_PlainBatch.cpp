#include "QV_PlainBatch.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

#include <cstring>

namespace {
// The texture's colour as it stands (replace mode's pixels), looked up at the texture coordinate's
// x and y as they come: Mesa takes the fast path only for such a lookup, and the fixed pipeline's
// own divides by the coordinate's w. A program of the assembly kind, not GLSL: compiling the first
// GLSL shader would build the GLSL compiler's built-in library, 7 MB of heap for good.
const char* const PROGRAM_SOURCE = "!!ARBfp1.0\n"
                                   "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
                                   "END\n";

// The extension's entry points, looked up once a display is open (the system's OpenGL library
// does not export them).
PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
PFNGLGETPROGRAMIVARBPROC getProgram = nullptr;

template <typename Function> bool lookUp(Function& function, const char* name) {
    function = reinterpret_cast<Function>(al_get_opengl_proc_address(name));
    return function != nullptr;
}

bool drawsThroughFixedPipeline(ALLEGRO_DISPLAY* display) {
    return display != nullptr && (al_get_display_flags(display) & ALLEGRO_OPENGL) != 0 &&
           (al_get_display_flags(display) & ALLEGRO_PROGRAMMABLE_PIPELINE) == 0;
}

// 0 when the display's OpenGL cannot make it: batches then use replace mode alone.
GLuint madeProgram() {
    if (!al_have_opengl_extension("GL_ARB_fragment_program") || !lookUp(genPrograms, "glGenProgramsARB") ||
        !lookUp(deletePrograms, "glDeleteProgramsARB") || !lookUp(bindProgram, "glBindProgramARB") ||
        !lookUp(programString, "glProgramStringARB") || !lookUp(getProgram, "glGetProgramivARB")) {
        return 0;
    }
    GLint bound = 0;
    getProgram(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &bound);
    GLuint made = 0;
    genPrograms(1, &made);
    bindProgram(GL_FRAGMENT_PROGRAM_ARB, made);
    glGetError(); // drops an error left over from an earlier call
    programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                  static_cast<GLsizei>(std::strlen(PROGRAM_SOURCE)), PROGRAM_SOURCE);
    if (glGetError() != GL_NO_ERROR) {
        deletePrograms(1, &made);
        made = 0;
    }
    bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(bound));
    return made;
}
} // namespace

unsigned QV_PlainBatch::program = 0;
ALLEGRO_DISPLAY* QV_PlainBatch::madeFor = nullptr;

void QV_PlainBatch::prepare() {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    madeFor = display;
    program = drawsThroughFixedPipeline(display) ? madeProgram() : 0;
}

QV_PlainBatch::QV_PlainBatch(bool on)
    : flush(), mode(0), usedProgram(0), programWasOn(false), programSet(false) {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    if (!on || !drawsThroughFixedPipeline(display)) {
        return;
    }
    // The mode and the program are read when a batch is drawn, not when a draw is queued: the
    // batch waiting goes first, under what it was queued with.
    flush.emplace();
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (program != 0 && display == madeFor) {
        getProgram(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &usedProgram);
        programWasOn = glIsEnabled(GL_FRAGMENT_PROGRAM_ARB) == GL_TRUE;
        bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        programSet = true;
    }
    al_hold_bitmap_drawing(true);
}

QV_PlainBatch::~QV_PlainBatch() {
    if (!flush) {
        return;
    }
    al_hold_bitmap_drawing(false);
    if (programSet) {
        bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(usedProgram));
        if (!programWasOn) {
            glDisable(GL_FRAGMENT_PROGRAM_ARB);
        }
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}
