// Test worlds.
#include "support/TestWorld.h"

#include <unistd.h>
#include <cstdlib>

#include "GameTypes.h"
#include "app/Boot.h"
#include "level/LevelSource.h"
#include "platform/Content.h"

namespace sl::test {

std::string contentDir() {
    return defaultContentDir();
}
std::string fixturesDir() {
    return SL_FIXTURES_DIR;
}

std::string makeTempDir(const std::string& tag) {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const char* made = ::mkdtemp(buf.data());
    return made ? std::string(made) : std::string();
}

TestWorld::TestWorld(std::string content, const std::function<void(Registry&)>& extra) {
    registry_ = std::make_unique<Registry>();
    registerAllTypes(*registry_);
    if (extra) extra(*registry_);
    temp_ = makeTempDir();
    WorldPaths paths;
    paths.content = content.empty() ? contentDir() : content;
    paths.data = temp_ + "/data";
    paths.config = temp_ + "/config";
    world_ = std::make_unique<World>(*registry_, paths);
    world_->log().setEcho(false);
    world_->setWallClock([w = world_.get()] { return 1.7e9 + w->time().unscaledTime; });
    useLevels(*world_);
    ReadError error;
    world_->content().loadProject(error);
}

TestWorld::~TestWorld() {
    world_.reset();
    if (!temp_.empty()) {
        const std::string cmd = "rm -rf '" + temp_ + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
}

void TestWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world_->step(dt);
}

std::string TestWorld::logText() const {
    std::string out;
    for (const auto& l : world_->log().lines())
        out += l + "\n";
    return out;
}

}  // namespace sl::test

// Options the address sanitizer reads at start in a sanitized test build. Its tracking of the
// dynamic thread-local storage of libraries loaded at run time (the GL driver behind the
// offscreen renderer) reads a stale slot in some layouts of the program and crashes the leak
// check at exit, failing a test that passed; without that tracking the leak check still runs.
// Defined here, in the file every test program links.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
