// OpenGL 3.3 core entry points, declared by the system header (no loader: Mesa's libGL exports
// them); in the browser the same subset through WebGL 2. Only src/app includes this.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
