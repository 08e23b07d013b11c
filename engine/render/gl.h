// OpenGL entry points for the renderer: desktop GL 3.3 core through Mesa's
// exported prototypes (a GLES 3 build includes <GLES3/gl3.h> here instead).
#pragma once

#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0.
#include <GLES3/gl3.h>
#define STORMSUIT_GLES 1
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace eng::gl {
#ifdef STORMSUIT_GLES
inline constexpr bool kGles = true;
#else
inline constexpr bool kGles = false;
#endif
}  // namespace eng::gl
