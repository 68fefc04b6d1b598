// Every material of the game's content names a shader that builds on the GLES backend, so a
// slip in a shader shows here rather than as an object that silently draws nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

TEST(ContentShaders, EveryMaterialsShaderBuilds) {
    std::string why;
    if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
    TestWorld tw;
    useOffscreen(tw.world(), 64, 64);
    int materials = 0;
    for (const auto& e : std::filesystem::directory_iterator(contentDir() + "/materials")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        std::string error;
        const MaterialPtr m = tw->system<RenderAssets>().material(name, error);
        ASSERT_TRUE(m) << name << ": " << error;
        EXPECT_NE(tw->system<RenderSystem>().shaderId(m->shader()), 0u)
            << name << ": " << tw.logText();
        ++materials;
    }
    EXPECT_GE(materials, 10);
}

}  // namespace
}  // namespace sl::test
