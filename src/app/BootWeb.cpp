// The backends of the web build: the page's canvas through GLFW, sound through the
// compiler's OpenAL; no offscreen rendering.
#include "app/Boot.h"
#include "platform/backends/glfw/GlfwWindow.h"
#include "platform/backends/openal/OpenALAudioOutput.h"

namespace sl {

std::unique_ptr<Window> makeWindow() {
    return std::make_unique<GlfwWindow>();
}

std::unique_ptr<GpuContext> makeOffscreenContext(std::string& error) {
    error = "this build cannot render offscreen";
    return nullptr;
}

void useSoundDevice(World& world) {
    useDeviceAudioOutput(world);
}

void exposeToHost(World&) {}

}  // namespace sl
