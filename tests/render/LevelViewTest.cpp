// Every level's camera positions on a portrait phone (390 x 844): each position frames the
// tiles of its stage inside the screen with a margin and clear of the interface, the board
// fills the screen's width, the view is a high three-quarter one, and the characters stand
// tall enough to tell apart. And the game draws levels multisampled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>

#include "app/Boot.h"
#include "board/Waypoint.h"
#include "camera/CameraMaster.h"
#include "camera/CameraPosition.h"
#include "camera/CameraPositionsManager.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "platform/Camera.h"
#include "platform/Content.h"
#include "platform/GameObject.h"
#include "platform/render/CameraAspectFit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

constexpr float kW = 390, kH = 844;
// Above the pause control and below the message window's top.
constexpr float kTop = 0.10f * kH, kBottom = 0.83f * kH;
constexpr float kCharacterHeight = 1.2f;

std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(defaultContentDir() + "/levels"))
        if (e.path().extension() == ".level") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Puts the rig where the camera master puts it at position `p`.
void standAt(CameraMaster& rig, CameraPosition& p) {
    rig.camCenter->setPosition(p.transform().position());
    const Transform& mount = p.transform().child(0);
    rig.camPosition->setPosition(mount.position());
    rig.camPosition->setLocalRotation(mount.localRotation());
    rig.camMain->gameObject().getComponent<CameraAspectFit>()->setFieldOfView(p.FOV);
}

struct Extent {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    void add(const Vec3& s) {
        left = std::min(left, s.x);
        right = std::max(right, s.x);
        top = std::min(top, kH - s.y);
        bottom = std::max(bottom, kH - s.y);
    }
};

// The corners of a tile's top.
Extent tilesOn(const Camera& cam, const std::vector<Ref<Waypoint>>& tiles) {
    Extent e;
    for (const auto& w : tiles)
        if (w)
            for (const Vec3 c : {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(-0.5f, 0, 0.5f),
                                 Vec3(0.5f, 0, 0.5f)})
                e.add(cam.worldToScreenPoint(w->transform().position() + c));
    return e;
}

// Every vertex the level's meshes draw.
Extent drawnOn(const Camera& cam, World& world) {
    Extent e;
    for (MeshFilter* f : world.findObjectsOfType<MeshFilter>())
        if (f->sharedMesh && f->gameObject().activeInHierarchy() && f->getComponent<MeshRenderer>())
            for (const Vec3& v : f->sharedMesh->vertices)
                e.add(cam.worldToScreenPoint(f->transform().transformPoint(v)));
    return e;
}

TEST(LevelView, EveryPositionFramesItsStageOnAPhone) {
    const std::regex shipped("Level[0-9]+_[0-9]+");
    for (const std::string& name : levelNames()) {
        SCOPED_TRACE(name);
        TestWorld tw;
        useNullBackend(tw.world(), int(kW), int(kH));
        ASSERT_EQ(loadScene(tw.world(), name), "");
        tw.step(2);
        CameraMaster& rig = *CameraMaster::Instance;
        const Camera& cam = *Camera::main(tw.world());
        const auto& positions = CameraPositionsManager::Instance->cameraPositions;
        const auto& checkpoints = CheckpointManager::Instance->checkpoints;
        const int n = static_cast<int>(checkpoints.size());
        ASSERT_GE(static_cast<int>(positions.size()), n) << "a position for every stage";
        // Stage k (from 1) is played at position k, from checkpoint k - 1 to checkpoint k; the
        // opening shows where the characters start and the last the exit's tiles.
        for (int k = 0; k <= n && k < static_cast<int>(positions.size()); ++k) {
            SCOPED_TRACE(positions[static_cast<size_t>(k)]->gameObject().name());
            standAt(rig, *positions[static_cast<size_t>(k)]);
            const int from = std::clamp(k - 1, 0, n - 1), to = std::min(k, n - 1);
            std::vector<Ref<Waypoint>> stage = checkpoints[static_cast<size_t>(from)]->waypoints;
            for (const auto& w : checkpoints[static_cast<size_t>(to)]->waypoints)
                stage.push_back(w);
            const Extent s = tilesOn(cam, stage);
            EXPECT_GE(s.left, 0.02f * kW);
            EXPECT_LE(s.right, 0.98f * kW);
            EXPECT_GE(s.top, kTop);
            EXPECT_LE(s.bottom, kBottom);
            // What the level draws (blocks, door, props) across the screen, what lies beyond
            // the edges left out.
            const Extent b = drawnOn(cam, tw.world());
            const float across = std::min(b.right, kW) - std::max(b.left, 0.0f);
            EXPECT_GE(across, 0.8f * kW) << "the board fills the width";
            // A high three-quarter view: a block's front shows at least half as tall as its
            // top is deep.
            const Vec3 at = stage.front()->transform().position();
            const auto y = [&](const Vec3& p) { return cam.worldToScreenPoint(at + p).y; };
            const float front = y({0, 0, -0.5f}) - y({0, -0.5f, -0.5f});
            const float depth = y({0, 0, 0.5f}) - y({0, 0, -0.5f});
            EXPECT_GT(front, 0.5f * depth) << "front " << front << ", top " << depth;
            // The characters at the stage's start; boards of test levels that show every
            // mechanism at once leave them smaller.
            float shortest = kH;
            for (const auto& w : checkpoints[static_cast<size_t>(from)]->waypoints) {
                const Vec3 feet = w->transform().position();
                const float tall = cam.worldToScreenPoint(feet + Vec3(0, kCharacterHeight, 0)).y -
                                   cam.worldToScreenPoint(feet).y;
                shortest = std::min(shortest, tall);
            }
            const float least = std::regex_match(name, shipped) ? 0.06f : 0.035f;
            EXPECT_GE(shortest, least * kH);
            std::cout << name << " " << positions[static_cast<size_t>(k)]->gameObject().name()
                      << ": stage x " << int(s.left) << ".." << int(s.right) << ", y " << int(s.top)
                      << ".." << int(s.bottom) << "; drawn across " << int(100 * across / kW)
                      << " %; characters " << 0.1f * float(int(1000 * shortest / kH))
                      << " % tall\n";
        }
    }
}

// The headless game's own drawing set-up multisamples a level's frames (the desktop window and
// the browser take the same backend).
TEST(LevelView, TheGameDrawsALevelMultisampled) {
    std::string why;
    if (!offscreenAvailable(why)) GTEST_SKIP() << "no offscreen GL: " << why;
    TestWorld tw;
    tw->input().setScreenSize(int(kW), int(kH));
    useGpu(tw.world(), false, true);
    ASSERT_EQ(loadScene(tw.world(), "Sandbox"), "");
    tw.step(2);
    EXPECT_GE(tw->system<RenderSystem>().backend()->samples(), 4);
}

}  // namespace
}  // namespace sl::test
