// World set-up shared by the drivers and the tests.
#include "app/Boot.h"

#include <cstdlib>

#include "GameTypes.h"
#include "level/LevelSource.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/backends/gles/GlesBackend.h"
#include "platform/render/RenderSystem.h"

namespace sl {

namespace {
// A relative base folder is ignored, as the base-directory rules say.
std::string xdg(const char* var, const char* fallback) {
    // Only a value that begins with a slash is taken; an unset, empty or relative one falls
    // through to the home folder. XDG_DATA_HOME=/srv/d, for example, gives the stonelight folder
    // inside /srv/d.
    if (const char* v = std::getenv(var); v && v[0] == '/') return files::join(v, "stonelight");
    const char* home = std::getenv("HOME");
    // Without a usable HOME the path starts at the current directory, so user data lands under
    // ./.local/share.
    return files::join(files::join(home && *home ? home : ".", fallback), "stonelight");
}
}  // namespace

std::string defaultContentDir() {
#ifdef SL_CONTENT_DIR
    return SL_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string defaultDataDir() {
    return xdg("XDG_DATA_HOME", ".local/share");
}
std::string defaultConfigDir() {
    return xdg("XDG_CONFIG_HOME", ".config");
}

// The world is built on the registry, so every type is registered first, and Boot declares the
// registry before the world so that the world is destroyed first. On a project error the message
// comes back while `out` still holds both objects.
std::string bootWorld(const Options& o, Boot& out) {
    out.registry = std::make_unique<Registry>();
    registerAllTypes(*out.registry);
    WorldPaths paths;
    paths.content = o.contentDir.empty() ? defaultContentDir() : o.contentDir;
    paths.data = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    // A data folder given alone also takes the configuration: dataDir /tmp/a with no configDir
    // puts both in /tmp/a, and the user's own settings folder stays untouched.
    paths.config =
        o.configDir.empty() ? (o.dataDir.empty() ? defaultConfigDir() : o.dataDir) : o.configDir;
    // A write killed part-way leaves its temporary file; the finished files are whole.
    files::removeStrayTemporaries(paths.data);
    files::removeStrayTemporaries(paths.config);
    out.world = std::make_unique<World>(*out.registry, paths);
    World& w = *out.world;
    w.random().reseed(o.seed);
    w.input().setScreenSize(o.width, o.height);
    w.launch().scene = o.scene;
    w.launch().world = o.world;
    w.launch().level = o.level;
    w.launch().checkpoint = o.checkpoint;
    w.launch().frameTimeOverlay = o.frameTimeOverlay;
    // A level's camera rig draws the frame-time overlay when the run asks for it.
    useLevels(w);
    ReadError error;
    if (!w.content().loadProject(error)) return error.message();
    return "";
}

std::string startScene(const Options& o, World& world) {
    if (!o.scene.empty()) return o.scene;
    // Both numbers must be positive: world 2 with level 3 gives "Level2_3", while one of them
    // alone falls back to the build list. An empty list gives "", which callers must check for.
    if (o.world > 0 && o.level > 0)
        return "Level" + std::to_string(o.world) + "_" + std::to_string(o.level);
    const auto& list = world.content().buildList();
    return list.empty() ? std::string() : list.front();
}

void useGpu(World& world, bool desktopGL, bool offscreen) {
    auto backend = std::make_unique<GlesBackend>(desktopGL ? GlesBackend::Dialect::Core330
                                                           : GlesBackend::Dialect::Es300);
    // Set before the move below, which hands the backend to the render system and leaves this
    // pointer null.
    backend->setOffscreen(offscreen);
    world.system<RenderSystem>().setBackend(std::move(backend));
}

}  // namespace sl
