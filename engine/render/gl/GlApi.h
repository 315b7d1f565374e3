#pragma once
// The OpenGL declarations the GL backend is written against: libepoxy's loader on the desktop
// (OpenGL 3.3 core, or OpenGL ES 3.0 where that is all there is), the OpenGL ES 3 headers where the
// build targets ES 3 alone (BLADEWOOD_GLES3: the browser's WebGL 2, a phone).
#if defined(BLADEWOOD_GLES3) && BLADEWOOD_GLES3
#include <GLES3/gl3.h>
namespace engine::gl {
inline bool IsDesktopGl() { return false; }
}  // namespace engine::gl
#else
#include <epoxy/gl.h>
namespace engine::gl {
inline bool IsDesktopGl() { return epoxy_is_desktop_gl(); }
}  // namespace engine::gl
#endif
