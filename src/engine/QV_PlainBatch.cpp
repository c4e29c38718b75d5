#include "QV_PlainBatch.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

namespace {
// The fixed pipeline's own transform, and the texture coordinate handed on whole: Mesa takes the
// fast path only for a lookup at an input's x and y as they come.
const char* const VERTEX_SOURCE = "#version 120\n"
                                  "varying vec4 texel;\n"
                                  "void main() {\n"
                                  "    gl_Position = ftransform();\n"
                                  "    texel = gl_MultiTexCoord0;\n"
                                  "}\n";
// The texture's colour as it stands: replace mode's pixels.
const char* const FRAGMENT_SOURCE = "#version 120\n"
                                    "uniform sampler2D picture;\n"
                                    "varying vec4 texel;\n"
                                    "void main() {\n"
                                    "    gl_FragColor = texture2D(picture, texel.xy);\n"
                                    "}\n";

bool drawsThroughFixedPipeline(ALLEGRO_DISPLAY* display) {
    return display != nullptr && (al_get_display_flags(display) & ALLEGRO_OPENGL) != 0 &&
           (al_get_display_flags(display) & ALLEGRO_PROGRAMMABLE_PIPELINE) == 0;
}

GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (done != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// 0 when the display's OpenGL cannot make it: batches then use replace mode alone.
GLuint linkedProgram() {
    const GLuint vertex = compiled(GL_VERTEX_SHADER, VERTEX_SOURCE);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE);
    GLuint linked = 0;
    if (vertex != 0 && fragment != 0) {
        linked = glCreateProgram();
        glAttachShader(linked, vertex);
        glAttachShader(linked, fragment);
        glLinkProgram(linked);
        GLint done = GL_FALSE;
        glGetProgramiv(linked, GL_LINK_STATUS, &done);
        if (done != GL_TRUE) {
            glDeleteProgram(linked);
            linked = 0;
        }
    }
    // Attached shaders live on with the program; the names alone go.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return linked;
}
} // namespace

unsigned QV_PlainBatch::program = 0;
ALLEGRO_DISPLAY* QV_PlainBatch::madeFor = nullptr;

void QV_PlainBatch::prepare() {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    madeFor = display;
    program = drawsThroughFixedPipeline(display) ? linkedProgram() : 0;
}

QV_PlainBatch::QV_PlainBatch(bool on) : flush(), mode(0), usedProgram(0), programSet(false) {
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
        glGetIntegerv(GL_CURRENT_PROGRAM, &usedProgram);
        glUseProgram(program);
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
        glUseProgram(static_cast<GLuint>(usedProgram));
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}
