// Rendering without any display: an OpenGL ES 3 context on mesa's surfaceless EGL platform
// (eglGetPlatformDisplay with EGL_PLATFORM_SURFACELESS_MESA, no surface). Frames go to the
// GLES backend's framebuffer object and are read back with glReadPixels. Native builds only.
#pragma once

#include <string>

namespace sl {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context and makes it current; false with a reason.
    bool create(std::string& error);
    bool valid() const { return context_ != nullptr; }
    // The renderer string of the GL implementation ("llvmpipe ...").
    std::string rendererName() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace sl
