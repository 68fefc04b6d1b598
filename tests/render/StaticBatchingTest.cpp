// Static scenery merged into one mesh per material, with occlusion baked into it.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/backends/null/NullRenderBackend.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatches.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// A stone that moves leaves its batch and draws itself from then on.
TEST(StaticBatching, StaticSceneryDrawsAsOneMeshPerMaterialAndAMovedPieceDrawsItself) {
    TestWorld tw(renderFixtures());
    useNullBackend(tw.world(), 320, 240);
    ASSERT_EQ(loadScene(tw.world(), "RenderBasics"), "");
    std::string error;
    const MaterialPtr stone = tw->system<RenderAssets>().material(std::string("Scenery"), error);
    const auto block = std::make_shared<Mesh>(primitives::bevelledBox({0.98f, 0.5f, 0.98f}, 0.08f));
    std::vector<GameObject*> stones;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = tw->createObject("Stone" + std::to_string(i));
        o.transform().setPosition({float(i % 4), 0, float(i / 4)});
        o.addComponent<MeshFilter>().sharedMesh = block;
        auto& r = o.addComponent<MeshRenderer>();
        r.sharedMaterials = {stone};
        r.setEnabled(false);  // marked static before it joins the render system, as content is
        r.isStatic = true;
        r.setEnabled(true);
        stones.push_back(&o);
    }
    tw.step(2);
    auto* backend = static_cast<NullRenderBackend*>(tw->system<RenderSystem>().backend());
    const StaticBatches& batches = tw->system<RenderSystem>().staticBatches();
    auto drawsOf = [&](const std::string& shader) {
        int n = 0;
        for (const auto& c : backend->lastFrame)
            n += backend->shaderOf(c) == shader;
        return n;
    };
    EXPECT_EQ(batches.memberCount(), 12);
    EXPECT_EQ(batches.batchCount(), 1);
    // The fixture's own tile is not static: it and the twelve batched stones.
    EXPECT_EQ(drawsOf("Scenery"), 2);
    ASSERT_EQ(batches.meshes().size(), 1u);
    EXPECT_EQ(batches.meshes()[0]->vertexCount(), 12 * block->vertexCount());
    stones[5]->transform().setPosition({1, -1, 1});
    tw.step();
    EXPECT_EQ(batches.memberCount(), 11);
    EXPECT_EQ(drawsOf("Scenery"), 3);
    EXPECT_EQ(batches.meshes()[0]->vertexCount(), 11 * block->vertexCount());
    stones[5]->transform().setPosition({1, 0, 1});
    tw.step();
    EXPECT_EQ(drawsOf("Scenery"), 3) << "once moved it stays on its own";
    // One that leaves the scene leaves its batch.
    tw->destroyImmediate(*stones[0]);
    tw.step();
    EXPECT_EQ(batches.memberCount(), 10);
    EXPECT_EQ(batches.meshes()[0]->vertexCount(), 10 * block->vertexCount());
}

TEST(StaticBatching, VerticesBesideATallerBlockAreShadedAndOpenOnesAreNot) {
    // A low block (top at 0) beside a tall one (top at 1) on its +x side.
    const std::vector<std::pair<Vec3, Vec3>> solids = {{{-0.5f, -1, -0.5f}, {0.5f, 0, 0.5f}},
                                                       {{0.5f, -1, -0.5f}, {1.5f, 1, 0.5f}}};
    Mesh top;
    top.vertices = {{-0.49f, 0, 0}, {0.49f, 0, 0}, {0.49f, 0, 0.49f}};
    top.normals.assign(3, Vec3(0, 1, 0));
    const std::vector<float> ao = ambientOcclusion(top, solids);
    EXPECT_FLOAT_EQ(ao[0], 1.0f) << "open on the far side";
    EXPECT_LT(ao[1], 0.85f) << "at the foot of the wall";
    EXPECT_LT(ao[2], ao[0]);
    EXPECT_GE(ao[1], 0.4f) << "never black";
}

}  // namespace
}  // namespace sl::test
