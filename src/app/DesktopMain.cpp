// The desktop mode: a GLFW window with an OpenGL ES 3 context, the renderer on the GLES
// backend, the mouse as the pointer, escape as the back key. The loop waits for vsync and also
// caps the frame rate itself (some displays, such as Xvfb, ignore the swap interval). Closing
// the window ends the loop; the world then shuts down normally.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/ScriptRecorder.h"
#include "platform/SceneManager.h"
#include "platform/render/RenderSystem.h"
#ifdef SL_BACKEND_glfw
#include "platform/backends/gles/GlesBackend.h"
#include "platform/backends/glfw/GlfwWindow.h"
#endif
#ifdef SL_BACKEND_openal
#include "platform/backends/openal/OpenALAudioOutput.h"
#endif

namespace sl {

#ifdef SL_BACKEND_glfw
int runDesktop(const Options& options) {
    GlfwWindow window;  // made first: its context outlives the world's GL objects
    std::string error;
    // Without --size the window fits the screen (0 asks for that).
    if (!window.open("Stonelight", options.sizeGiven ? options.width : 0,
                     options.sizeGiven ? options.height : 0, options.fullscreen, error)) {
        std::fprintf(stderr, "stonelight: %s; run with --headless (see --help)\n", error.c_str());
        return 1;
    }
    Boot boot;
    if (const std::string e = bootWorld(options, boot); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 1;
    }
    World& world = *boot.world;
    world.system<RenderSystem>().setBackend(std::make_unique<GlesBackend>(
        window.desktopGL() ? GlesBackend::Dialect::Core330 : GlesBackend::Dialect::Es300));
    window.setVsync(true);
    window.poll(world.input());
#ifdef SL_BACKEND_openal
    useDeviceAudioOutput(world);  // carries on silently without a sound device
#endif

    const std::string scene = startScene(options, world);
    if (scene.empty()) {
        std::fprintf(stderr, "stonelight: no scene to start (empty build list)\n");
        return 1;
    }
    if (const std::string e = startRecording(world, options); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 2;
    }
    if (const std::string e = world.scenes().loadNow(scene); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!window.shouldClose()) {
        window.poll(world.input());
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.step(dt);
        window.swap();
        const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        const auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const Clock::time_point next = now + frame;
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
    return 0;
}
#else
int runDesktop(const Options&) {
    std::fprintf(
        stderr, "stonelight: this build has no desktop window; run with --headless (see --help)\n");
    return 1;
}
#endif

}  // namespace sl
