// Surfaceless EGL context.
#include "platform/backends/egl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace sl {

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    auto d = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
    // No eglTerminate: it unloads the driver, whose few allocations kept for the process
    // would then show up as leaks of an unknown module under the leak checker.
}

bool OffscreenContext::create(std::string& error) {
    EGLDisplay d =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display (is mesa's libegl-mesa0 installed?)";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error = "EGL does not initialise (error 0x" + std::to_string(eglGetError()) + ")";
        return false;
    }
    display_ = d;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL has no OpenGL ES";
        return false;
    }
    // No configuration and no surface: everything is drawn into framebuffer objects.
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (c == EGL_NO_CONTEXT) {
        error = "no OpenGL ES 3 context without a display (EGL error " +
                std::to_string(eglGetError()) + ")";
        return false;
    }
    context_ = c;
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
        error = "the offscreen context cannot be made current";
        return false;
    }
    return true;
}

std::string OffscreenContext::rendererName() const {
    if (!context_) return "";
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

}  // namespace sl
