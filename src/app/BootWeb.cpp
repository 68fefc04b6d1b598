// The backends of the web build: the page's canvas with WebGL 2, sound through the page's
// audio with sounds decoded by the browser, no offscreen rendering; and the page's test hook
// (window.stonelight in web/page.js), which reads the state probe and finds where things
// show on screen, as the headless runner's game commands do.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/Boot.h"
#include "app/StateProbe.h"
#include "app/TapTargets.h"
#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Device.h"
#include "platform/backends/browser/BrowserAudioOutput.h"
#include "platform/backends/browser/BrowserCanvas.h"
#include "platform/backends/gles/GlesBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/SavedData.h"

namespace sl {

namespace {
EM_JS(void, sl_page_expose, (World * world), { Module.slGame.world = world; });

// A new tab, with no way back to this page from it.
EM_JS(int, sl_page_open, (const char* address),
      { return window.open(UTF8ToString(address), "_blank", "noopener,noreferrer") ? 1 : 0; });

EM_JS(char*, sl_page_language, (), {
    const code = navigator.language || "";
    const size = lengthBytesUTF8(code) + 1;
    const at = _malloc(size);
    stringToUTF8(code, at, size);
    return at;
});

// The page copies the save folders into the browser's storage, then calls back with `done`.
EM_JS(void, sl_page_persist, (void* done),
      { Module.slStorage.sync(function() { Module._sl_page_persisted(done); }); });

// A copy the page frees.
char* pageText(const std::string& s) {
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

nlohmann::ordered_json failure(const std::string& why) {
    return {{"error", why}};
}
}  // namespace

std::unique_ptr<Window> makeWindow() {
    return std::make_unique<BrowserCanvas>();
}

std::unique_ptr<GpuContext> makeOffscreenContext(std::string& error) {
    error = "this build cannot render offscreen";
    return nullptr;
}

void useSoundDevice(World& world) {
    useBrowserAudio(world);
}

void useDevice(World& world) {
    Device& device = world.system<Device>();
    // The device refuses any address but http and https before it gets here.
    device.setAddressOpener(
        [](const std::string& address) { return sl_page_open(address.c_str()) != 0; });
    char* code = sl_page_language();
    device.setLocale(code ? code : "");
    std::free(code);
    // With two or more device pixels to a CSS pixel the edges are fine as they are drawn, and
    // multisampling would double the cost of every pixel of a phone's screen.
    if (emscripten_get_device_pixel_ratio() >= 2)
        if (auto* gles = dynamic_cast<GlesBackend*>(world.system<RenderSystem>().backend()))
            gles->setMultisampling(1);
}

void useLastingStorage(World& world) {
    // The writer waits for one copy to end before it asks for the next, so a save counts as
    // written only once it is in the browser's storage.
    world.system<FileWriter>().setPersistHook([](std::function<void()> done) {
        // The page holds the callback until the copy has ended; sl_page_persisted takes it back.
        sl_page_persist(std::make_unique<std::function<void()>>(std::move(done)).release());
    });
}

void exposeToHost(World& world) {
    sl_page_expose(&world);
}

}  // namespace sl

extern "C" {

EMSCRIPTEN_KEEPALIVE void sl_page_persisted(std::function<void()>* done) {
    const std::unique_ptr<std::function<void()>> callback(done);
    (*callback)();
}

EMSCRIPTEN_KEEPALIVE char* sl_page_state(sl::World* world) {
    return sl::pageText(sl::stateProbe(*world).dump());
}

// Where a finger would press: "character N", "tile X Y Z" or "object NAME" (an interface
// widget or a named object), in pixels from the bottom left.
EMSCRIPTEN_KEEPALIVE char* sl_page_where(sl::World* world, const char* kind, const char* args) {
    std::istringstream in(args ? args : "");
    sl::Vec2 at;
    std::string why;
    bool found = false;
    if (std::strcmp(kind, "character") == 0) {
        int n = 0;
        if (in >> n)
            found = sl::characterScreenPoint(*world, n, at, why);
        else
            why = "character needs N";
    } else if (std::strcmp(kind, "tile") == 0) {
        sl::Vec3 p;
        if (in >> p.x >> p.y >> p.z)
            found = sl::tileScreenPoint(*world, p, at, why);
        else
            why = "tile needs X Y Z";
    } else if (std::strcmp(kind, "object") == 0) {
        found = sl::objectScreenPoint(*world, args ? args : "", at, why);
    } else {
        why = std::string("nothing is called ") + kind;
    }
    if (!found) return sl::pageText(sl::failure(why).dump());
    const nlohmann::ordered_json place = {{"x", at.x}, {"y", at.y}};
    return sl::pageText(place.dump());
}

// Changes a test makes as a player would through the menus' sliders ("music V", "effects V"),
// and "complete": the level being played ends as its last stage ends it.
EMSCRIPTEN_KEEPALIVE char* sl_page_command(sl::World* world, const char* text) {
    std::istringstream in(text ? text : "");
    std::string what;
    float value = 0;
    if (in >> what && what == "complete") {
        sl::GameManager* game = sl::GameManager::Instance.get();
        if (!game || &game->world() != world || !sl::LevelManager::Instance)
            return sl::pageText(sl::failure("no level of the catalogue is being played").dump());
        game->LevelComplete();
        return sl::pageText(nlohmann::ordered_json::object().dump());
    }
    sl::AudioManager* audio = sl::AudioManager::Instance.get();
    if (!(in >> value) || (what != "music" && what != "effects"))
        return sl::pageText(sl::failure("commands are: music V, effects V, complete").dump());
    if (!audio || &audio->world() != world)
        return sl::pageText(sl::failure("the scene has no audio manager").dump());
    if (what == "music")
        audio->setMusicVolume(value);
    else
        audio->setSoundFXVolume(value);
    return sl::pageText(nlohmann::ordered_json::object().dump());
}

// The catalogue's progress as the save file holds it; null when no catalogue is loaded.
EMSCRIPTEN_KEEPALIVE char* sl_page_progress(sl::World* world) {
    const sl::LevelManager* catalogue = sl::LevelManager::Instance.get();
    if (!catalogue || &catalogue->world() != world) return sl::pageText("null");
    const sl::SavedData saved = catalogue->progress();
    nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
    for (const auto& w : saved.WorldList) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        if (w)
            for (const auto& l : w->LevelList)
                if (l)
                    levels.push_back({{"complete", l->complete},
                                      {"checkpoint", l->checkpointReached},
                                      {"found", l->collectablesFound
                                                    ? nlohmann::ordered_json(*l->collectablesFound)
                                                    : nlohmann::ordered_json()}});
        worlds.push_back(std::move(levels));
    }
    const nlohmann::ordered_json out = {{"lastWorld", saved.LastWorldOpened},
                                        {"lastLevel", saved.LastLevelOpened},
                                        {"worlds", std::move(worlds)}};
    return sl::pageText(out.dump());
}

}  // extern "C"
