#pragma once
// Stands in for the ES 3 header when ImGui's OpenGL 3 back end is built in its ES 3 form: its
// calls go through libepoxy like the rest of the renderer, so the same back end draws on an ES
// 3.0 context and on a desktop 3.3 core one.
#include <epoxy/gl.h>

// epoxy declares every enum, desktop ones too; the back end would then switch the polygon mode,
// which ES has no call for.
#undef GL_POLYGON_MODE
