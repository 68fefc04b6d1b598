// A world for tests: every registered type, the project's content (or a fixture folder),
// data and settings in a fresh temporary folder, log lines kept but not echoed.
#pragma once

#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/World.h"

namespace sl::test {

std::string contentDir();   // the repository's content/
std::string fixturesDir();  // tests/fixtures/
std::string makeTempDir(const std::string& tag = "sl-test");

class TestWorld {
public:
    // `content` defaults to the repository's content folder; `extra` registers test types.
    explicit TestWorld(std::string content = "",
                       const std::function<void(Registry&)>& extra = nullptr);
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    Registry& registry() { return *registry_; }
    const std::string& tempDir() const { return temp_; }

    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Log lines written so far, joined with newlines.
    std::string logText() const;

private:
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<World> world_;
    std::string temp_;
};

}  // namespace sl::test
