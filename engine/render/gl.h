// OpenGL entry points for the renderer: desktop GL 3.3 core through Mesa's
// exported prototypes (a GLES 3 build includes <GLES3/gl3.h> here instead).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
