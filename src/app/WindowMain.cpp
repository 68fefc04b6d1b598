// The game in a window: a desktop window, or a page's canvas in the browser, whichever the
// build's window backend is (Boot.h). The mouse or touch is the pointer, escape the back
// key. The window runs the loop; when it closes, or the game quits (the back key on the title),
// the world shuts down normally before the window goes. For start-up timing,
// SL_QUIT_AFTER_SCENE names a scene after whose first drawn frame the program ends.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/ScriptRecorder.h"
#include "platform/Device.h"
#include "platform/SceneManager.h"
#include "platform/Window.h"

namespace sl {

namespace {
struct WindowedGame {
    std::unique_ptr<Window> window;  // first: its context outlives the world's GL objects
    Boot boot;
    std::string quitAfter;
    bool quitNow = false;  // the scene's first frame was shown

    bool frame(float seconds) {
        if (quitNow) return false;
        World& world = *boot.world;
        window->poll(world.input());
        // A scene that became active at the end of the last frame is drawn in this one.
        quitNow = !quitAfter.empty() && world.scenes().activeSceneName() == quitAfter;
        world.step(seconds);
        window->setFrameRateCap(world.time().targetFrameRate > 0 ? world.time().targetFrameRate
                                                                 : 60);
        const Device* device = world.findSystem<Device>();
        return !device || !device->quitRequested();
    }
};
}  // namespace

int runWindowed(const Options& options) {
    auto game = std::make_shared<WindowedGame>();
    game->window = makeWindow();
    std::string error;
    if (!game->window) {
        std::fprintf(stderr,
                     "stonelight: this build has no window; run with --headless (see --help)\n");
        return 1;
    }
    // Without --size a desktop window fits the screen (0 asks for that); a page fills its own.
    if (!game->window->open("Stonelight", options.sizeGiven ? options.width : 0,
                            options.sizeGiven ? options.height : 0, options.fullscreen, error)) {
        std::fprintf(stderr, "stonelight: %s; run with --headless (see --help)\n", error.c_str());
        return 1;
    }
    if (const std::string e = bootWorld(options, game->boot); !e.empty()) {
        std::fprintf(stderr, "stonelight: %s\n", e.c_str());
        return 1;
    }
    World& world = *game->boot.world;
    useGpu(world, game->window->desktopGL(), false);
    game->window->poll(world.input());
    useSoundDevice(world);
    useDevice(world);
    useLastingStorage(world);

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
    if (const char* name = std::getenv("SL_QUIT_AFTER_SCENE")) game->quitAfter = name;
    exposeToHost(world);
    Window& window = *game->window;
    window.run([game](float seconds) { return game->frame(seconds); });
    return 0;
}

}  // namespace sl
