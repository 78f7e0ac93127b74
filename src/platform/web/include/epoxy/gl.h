// The browser's WebGL 2 is OpenGL ES 3.0: its header stands where the desktop build finds libepoxy's.
#pragma once
#include <GLES3/gl3.h>
