// Sets up a world as the program runs it: the registry with every type, the folders, the
// project file (layers, build list), the seed, the screen size and the launch options; and
// the backends it runs on, which are chosen in one place for the target (BootNative.cpp for
// native builds, BootWeb.cpp for the web), so that no driver tests what the build has.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

class Window;

struct Boot {
    std::unique_ptr<Registry> registry;
    std::unique_ptr<World> world;
};

// Folders the program uses when the options name none (XDG on Linux).
std::string defaultContentDir();
std::string defaultDataDir();
std::string defaultConfigDir();

// Returns "" or a message saying what is wrong (for example a faulty project file).
std::string bootWorld(const Options& options, Boot& out);

// The scene a run starts in: --scene, the level of --level, or build position 0.
std::string startScene(const Options& options, World& world);

// Draws the world through the GLES backend into the current context (a window's or, with
// `offscreen`, a framebuffer of its own).
void useGpu(World& world, bool desktopGL, bool offscreen);

// A GPU context with no display, current while it lives; it must outlive the world.
class GpuContext {
public:
    virtual ~GpuContext() = default;
};

// The backends of this build. The window: null when the build has none.
std::unique_ptr<Window> makeWindow();
// An offscreen context for pictures of headless runs: null with `error` when there is none.
std::unique_ptr<GpuContext> makeOffscreenContext(std::string& error);
// The sound device (silent when none opens), with sounds loaded off the frame.
void useSoundDevice(World& world);
// The device's address opener and, in the browser, its language.
void useDevice(World& world);
// Copies the user files to lasting storage after they are written: the browser's storage
// in a page; nothing natively, where the disk lasts.
void useLastingStorage(World& world);
// What the host needs once the game runs (a page's test hook); nothing natively.
void exposeToHost(World& world);

}  // namespace sl
