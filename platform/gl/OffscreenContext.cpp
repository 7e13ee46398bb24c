// The surfaceless EGL context: a display from EGL_MESA_platform_surfaceless, a desktop OpenGL
// context made current with no surface (EGL_KHR_surfaceless_context).
#include "platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

namespace {

bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace

bool tOffscreenContext::open(std::string& error) {
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless; Debian: libegl-mesa0)";
        return false;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay made = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr)) {
        error = "the surfaceless EGL display cannot be opened (no Mesa driver? Debian: libgl1-mesa-dri)";
        return false;
    }
    display = made;
    if (!hasExtension(eglQueryString(made, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL offers no desktop OpenGL context without a surface";
        return false;
    }
    // No window: a config is asked for without the window bit EGL assumes by default.
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(made, wanted, &config, 1, &found) || found < 1) {
        error = "EGL has no configuration for desktop OpenGL with 8-bit colour";
        return false;
    }
    EGLContext created = eglCreateContext(made, config, EGL_NO_CONTEXT, nullptr);
    if (created == EGL_NO_CONTEXT) {
        error = "EGL cannot make an OpenGL context";
        return false;
    }
    context = created;
    if (!eglMakeCurrent(made, EGL_NO_SURFACE, EGL_NO_SURFACE, created)) {
        error = "the OpenGL context cannot be made current without a surface";
        return false;
    }
    return true;
}

// Mesa keeps process-long state once a display was initialised; the context and display are
// released, the driver stays loaded (unloading it is what a second context would not survive).
tOffscreenContext::~tOffscreenContext() {
    if (!display) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
}
