// Camera math: screen rays, projection to screen and viewport and back, the projection matrix
// against the same conventions, field of view helpers and the main camera lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "platform/Camera.h"
#include "platform/Random.h"

namespace sl::test {
namespace {

// Drives one camera through its conversions and checks each against the others or against angles
// and sizes worked out by hand. The fixture puts the camera on a 1000 by 500 target; the cases
// pose it, turn pixels into rays or world points and project those back. distanceToRay needs a
// unit direction, because it subtracts the part of the offset that runs along the ray, and it
// measures to the whole line, behind the origin too. The main camera lookup runs in a world of its
// own.
float distanceToRay(const Ray& r, const Vec3& p) {
    const Vec3 v = p - r.origin;
    return glm::length(v - r.direction * glm::dot(v, r.direction));
}

class CameraMath : public ::testing::Test {
protected:
    // The target is twice as wide as it is high, and the expected angles below count on that
    // aspect of 2. googletest builds the fixture anew for each case, so poses do not carry over.
    CameraMath() {
        GameObject& o = lv.tw->createObject("Cam");
        cam = &o.addComponent<Camera>();
        cam->setTargetSize(1000, 500);
    }
    Level lv;
    Camera* cam = nullptr;
};

TEST_F(CameraMath, ScreenRaysStartOnTheNearPlaneAndLookAlongForward) {
    const Ray centre = cam->screenPointToRay(Vec2(500, 250));
    EXPECT_NEAR(glm::length(centre.direction - Vec3(0, 0, 1)), 0.0f, 1e-6f);
    // The camera still stands at the origin looking along +z, so the ray's z is its distance from
    // the camera.
    EXPECT_NEAR(centre.origin.z, cam->nearClipPlane, 1e-6f);
    // Pixels count from the bottom-left corner: (0, 0) looks down and to the left.
    const Ray corner = cam->screenPointToRay(Vec2(0, 0));
    EXPECT_LT(corner.direction.x, 0);
    EXPECT_LT(corner.direction.y, 0);
    // The top edge is half the vertical field of view above the axis.
    const Ray top = cam->screenPointToRay(Vec2(500, 500));
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * kRadToDeg, 30.0f, 1e-4f);
    // The right edge is half the horizontal one to the right.
    const Ray right = cam->screenPointToRay(Vec2(1000, 250));
    EXPECT_NEAR(std::atan2(right.direction.x, right.direction.z) * kRadToDeg * 2,
                cam->horizontalFieldOfView(), 1e-3f);
}

TEST_F(CameraMath, ProjectionRoundTripsFromAnyPose) {
    // A fixed seed gives the same poses and points on each run, so a failure can be repeated.
    Random rng(3);
    for (int pose = 0; pose < 20; ++pose) {
        cam->transform().setPosition(
            Vec3(rng.range(-10.0f, 10.0f), rng.range(0.0f, 10.0f), rng.range(-10.0f, 10.0f)));
        cam->transform().setEulerAngles(
            Vec3(rng.range(-60.0f, 60.0f), rng.range(0.0f, 360.0f), rng.range(-20.0f, 20.0f)));
        cam->fieldOfView = rng.range(20.0f, 90.0f);
        for (int i = 0; i < 20; ++i) {
            // x and y are pixels and z is the depth along the view direction, not the distance to
            // the camera.
            const Vec3 screen(rng.range(0.0f, 1000.0f), rng.range(0.0f, 500.0f),
                              rng.range(0.5f, 50.0f));
            const Vec3 world = cam->screenToWorldPoint(screen);
            const Vec3 back = cam->worldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 2e-2f);
            EXPECT_NEAR(back.y, screen.y, 2e-2f);
            // The depth may be off in proportion to itself: 0.05 at a depth of 50.
            EXPECT_NEAR(back.z, screen.z, 1e-3f * screen.z);
            // The screen ray through that pixel passes through the point.
            EXPECT_LT(distanceToRay(cam->screenPointToRay(Vec2(screen)), world), 1e-3f * screen.z);
            const Vec3 vp = cam->worldToViewportPoint(world);
            // Viewport coordinates are pixels divided by the target size, so pixel 250 across is
            // 0.25.
            EXPECT_NEAR(vp.x, screen.x / 1000.0f, 1e-4f);
            EXPECT_NEAR(vp.y, screen.y / 500.0f, 1e-4f);
        }
    }
}

TEST_F(CameraMath, ProjectionMatrixAgreesWithTheViewportInGlClipSpace) {
    cam->transform().setPosition(Vec3(1, 5, -7));
    cam->transform().setEulerAngles(Vec3(30, 20, 0));
    const Mat4 pv = cam->projectionMatrix() * cam->viewMatrix();
    for (const Vec3 screen : {Vec3(100, 50, 2), Vec3(900, 400, 30), Vec3(500, 250, 10)}) {
        const Vec3 world = cam->screenToWorldPoint(screen);
        const Vec4 clip = pv * Vec4(world, 1);
        // w carries the depth in front of the camera, which the divisions below need to get
        // perspective.
        EXPECT_NEAR(clip.w, screen.z, 1e-3f);
        // Pixels 0 to 1000 map to -1 to 1: pixel 100 gives 100 / 500 - 1 = -0.8 and pixel 900
        // gives 0.8.
        EXPECT_NEAR(clip.x / clip.w, screen.x / 500.0f - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, screen.y / 250.0f - 1, 1e-4f);
    }
    // Depth: -1 on the near plane, +1 on the far plane.
    const Vec4 nearP = pv * Vec4(cam->screenToWorldPoint(Vec3(500, 250, cam->nearClipPlane)), 1);
    const Vec4 farP = pv * Vec4(cam->screenToWorldPoint(Vec3(500, 250, cam->farClipPlane)), 1);
    EXPECT_NEAR(nearP.z / nearP.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farP.z / farP.w, 1.0f, 1e-3f);
}

TEST_F(CameraMath, HorizontalFieldOfViewFollowsTheAspect) {
    // With a vertical angle of 60 degrees and an aspect of 2 this is about 98.2 degrees: the
    // tangent of the half angle is doubled, not the angle itself.
    EXPECT_NEAR(cam->horizontalFieldOfView(),
                2 * std::atan(std::tan(30 * kDegToRad) * 2) * kRadToDeg, 1e-4f);
    // Setting the horizontal angle stores the vertical one that yields it at the current aspect:
    // 26 degrees across becomes about 13.2 upright. The target size must therefore still be 1000
    // by 500 here.
    cam->setHorizontalFieldOfView(26);
    EXPECT_NEAR(cam->horizontalFieldOfView(), 26.0f, 1e-4f);
    EXPECT_NEAR(cam->fieldOfView, 2 * std::atan(std::tan(13 * kDegToRad) / 2) * kRadToDeg, 1e-4f);
    // Without a target size the screen is the input's.
    cam->setTargetSize(0, 0);
    lv.tw->input().setScreenSize(600, 1200);
    EXPECT_NEAR(cam->aspect(), 0.5f, 1e-6f);
    EXPECT_EQ(cam->pixelSize(), Vec2(600, 1200));
}

TEST_F(CameraMath, ATapOnTheScreenPicksTheTileDrawnThere) {
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z)
            lv.tile("T" + std::to_string(x) + std::to_string(z), Vec3(x, 0, z));
    cam->transform().setPosition(Vec3(2, 8, -6));
    cam->transform().setRotation(lookRotation(Vec3(2, 0, 2) - Vec3(2, 8, -6)));
    // All three points lie on tile tops, which are at y = 0, and well inside their tiles, so the
    // ray has a single surface to meet there.
    for (const Vec3 target : {Vec3(2, 0, 2), Vec3(0.2f, 0, 4.1f), Vec3(3.9f, 0, 0.3f)}) {
        const Vec3 pixel = cam->worldToScreenPoint(target);
        RaycastHit hit;
        // The ray is rebuilt from the pixel alone, without the depth. The farthest target is about
        // 13 units away, well within the length of 50.
        ASSERT_TRUE(lv.physics.raycast(cam->screenPointToRay(Vec2(pixel)).origin,
                                       cam->screenPointToRay(Vec2(pixel)).direction, hit, 50,
                                       lv.tiles()));
        EXPECT_NEAR(glm::length(hit.point - target), 0.0f, 1e-3f);
    }
}

TEST(MainCamera, IsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    TestWorld tw;
    EXPECT_EQ(Camera::main(tw.world()), nullptr);
    GameObject& other = tw->createObject("Other");
    other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(tw.world()), nullptr);
    GameObject& first = tw->createObject("First");
    first.setTag("MainCamera");
    Camera& c1 = first.addComponent<Camera>();
    GameObject& second = tw->createObject("Second");
    second.setTag("MainCamera");
    Camera& c2 = second.addComponent<Camera>();
    // Both cameras qualify now, and the one created first is returned.
    EXPECT_EQ(Camera::main(tw.world()), &c1);
    first.setActive(false);
    EXPECT_EQ(Camera::main(tw.world()), &c2);
    // The first object is still inactive, so no camera is left to fall back on.
    c2.setEnabled(false);
    EXPECT_EQ(Camera::main(tw.world()), nullptr);
}

}  // namespace
}  // namespace sl::test
