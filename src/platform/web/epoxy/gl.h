// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, with
// its entry points linked directly, so there is nothing to load or ask.
#pragma once

#include <GLES3/gl3.h>

// Desktop-only names the renderer mentions on its desktop path, which an
// ES context never takes.
#ifndef GL_TEXTURE_2D_MULTISAMPLE
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
#endif
#ifndef GL_MAX_COLOR_TEXTURE_SAMPLES
#define GL_MAX_COLOR_TEXTURE_SAMPLES 0x910E
#endif

inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}
inline void glTexImage2DMultisample(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) {}
