// The browser's WebGL2 is OpenGL ES 3.0: its functions are linked directly, with no
// loader. These stand in for the two queries of the desktop loader the context uses.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
