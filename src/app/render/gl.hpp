// OpenGL 3.3 core entry points, declared by the system header (no loader: Mesa's libGL exports
// them). Only src/app includes this.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
