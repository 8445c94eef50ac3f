/*
 * Opens an OpenGL context that needs no window or surface, for drawing into framebuffer objects.
 * Open finds a display, checks that EGL can do without a surface and a config, then tries desktop
 * OpenGL 3.3 and after it OpenGL ES 3.0. On success the context is already current on the calling
 * thread; on failure the result is null and error says why. The destructor gives back the context
 * but leaves the display initialised.
 */
#include "platform/render/HeadlessSurface.h"

#include <cstring>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace platform {

namespace {

// Looks for name as a whole word in a space-separated list. A plain strstr would also accept a
// longer extension that merely starts with name, so both neighbours are checked and the search
// goes on after a partial hit.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay SurfacelessDisplay() {
    // Asking without a display lists the client extensions. Where EGL does not support that query
    // the result is null, HasExtension says no and the default display is used.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(client, "EGL_MESA_platform_surfaceless") && HasExtension(client, "EGL_EXT_platform_base"))
        return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

EGLContext MakeContext(EGLDisplay display, bool es) {
    // eglCreateContext makes a context for the API bound on this thread, so the binding has to
    // come first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    const EGLint desktop[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint mobile[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // No config: the context draws only into framebuffer objects.
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? mobile : desktop);
}

}  // namespace

std::unique_ptr<HeadlessSurface> HeadlessSurface::Open(int width, int height, std::string& error, bool onlyES) {
    if (width <= 0 || height <= 0) {
        error = "an offscreen image needs a size above 0";
        return nullptr;
    }
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no offscreen OpenGL: EGL has no display to render without a window";
        return nullptr;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // Both abilities are needed: MakeContext passes no config, and eglMakeCurrent below passes no
    // surface.
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context") ||
        !(HasExtension(extensions, "EGL_KHR_no_config_context") ||
          HasExtension(extensions, "EGL_MESA_configless_context"))) {
        error = "no offscreen OpenGL: EGL cannot make a context without a surface";
        return nullptr;
    }
    std::unique_ptr<HeadlessSurface> s(new HeadlessSurface());
    s->width_ = width;
    s->height_ = height;
    for (const bool es : {false, true}) {
        if (onlyES && !es) continue;
        EGLContext context = MakeContext(display, es);
        if (context == EGL_NO_CONTEXT) continue;
        // Creating a context does not prove it can be used without a surface, so it counts only
        // once it is current. The members are set after that, and a context that fails is
        // destroyed before the next API is tried.
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            s->display_ = display;
            s->context_ = context;
            s->openGLES_ = es;
            return s;
        }
        eglDestroyContext(display, context);
    }
    error = onlyES ? "no offscreen OpenGL: EGL offers no OpenGL ES 3.0"
                   : "no offscreen OpenGL: EGL offers neither OpenGL 3.3 nor OpenGL ES 3.0";
    return nullptr;
}

HeadlessSurface::~HeadlessSurface() {
    // A surface without a display holds no context, so there is nothing to release.
    if (!display_) return;
    // Another context of this process may be the current one; it stays so.
    if (eglGetCurrentContext() == context_) {
        glFinish();  // the driver's threads idle before their context goes
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
    // The display stays initialised (and its driver loaded): EGL hands every caller the same one, and
    // terminating it would take it from any other offscreen context of this process.
}

}  // namespace platform
