// The backends of native builds: a GLFW window, mesa's surfaceless EGL for offscreen pictures,
// OpenAL for sound with the sounds read on a thread of their own, xdg-open for addresses.
#include "app/Boot.h"
#include "platform/Device.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ThreadSampleSource.h"
#include "platform/backends/egl/OffscreenContext.h"
#include "platform/backends/glfw/GlfwWindow.h"
#include "platform/backends/openal/OpenALAudioOutput.h"
#include "platform/backends/xdg/SystemOpener.h"

namespace sl {

namespace {
class EglContext : public GpuContext {
public:
    OffscreenContext context;
};
}  // namespace

std::unique_ptr<Window> makeWindow() {
    return std::make_unique<GlfwWindow>();
}

std::unique_ptr<GpuContext> makeOffscreenContext(std::string& error) {
    auto c = std::make_unique<EglContext>();
    if (!c->context.create(error)) return nullptr;
    return c;
}

void useSoundDevice(World& world) {
    useDeviceAudioOutput(world);
    AudioSystem& audio = world.system<AudioSystem>();
    audio.setSampleSource(std::make_unique<ThreadSampleSource>(audio.soundFolder()));
    audio.preloadOneShots();
}

void useDevice(World& world) {
    world.system<Device>().setAddressOpener(openWithSystemOpener);
}

void useLastingStorage(World&) {}

void exposeToHost(World&) {}

}  // namespace sl
