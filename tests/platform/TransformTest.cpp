/*
 * Checks two things that game code reads every frame: where objects are in the world, and what the
 * player pressed. The transform tests build small hierarchies and compare world and local
 * placement after moves, turns and changes of parent. The input tests feed raw events and call
 * endFrame by hand, because the one-frame states (pressed, released, moved) change only at that
 * call.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Compares with a tolerance, because rotations leave small rounding errors.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPlacementFollowsParents) {
    TestWorld tw;
    GameObject& p = tw->createObject("p");
    GameObject& c = tw->createObject("c", &p.transform());
    p.transform().setLocalPosition({1, 2, 3});
    p.transform().setLocalRotation(fromEuler(0, 90, 0));
    p.transform().setLocalScale({2, 2, 2});
    c.transform().setLocalPosition({0, 0, 1});
    // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0,
    // 0) and added to the parent's (1, 2, 3).
    expectNear(c.transform().position(), Vec3(3, 2, 3));
    expectNear(c.transform().forward(), Vec3(1, 0, 0));
    expectNear(c.transform().right(), Vec3(0, 0, -1));
    expectNear(c.transform().inverseTransformPoint(c.transform().transformPoint({1, 2, 3})),
               Vec3(1, 2, 3));
    // Only the parent moves, but the child's version must change as well, or anything that
    // compares versions would keep using an outdated pose.
    const uint64_t before = c.transform().poseVersion();
    p.transform().setLocalPosition({0, 0, 0});
    EXPECT_NE(c.transform().poseVersion(), before);
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
    TestWorld tw;
    GameObject& a = tw->createObject("a");
    GameObject& b = tw->createObject("b");
    GameObject& c = tw->createObject("c", &a.transform());
    a.transform().setLocalPosition({5, 0, 0});
    b.transform().setLocalPosition({0, 1, 0});
    b.transform().setLocalRotation(fromEuler(0, 180, 0));
    c.transform().setLocalPosition({1, 0, 0});
    const Vec3 world = c.transform().position();
    // By default the local placement is recomputed so that the world position, here (6, 0, 0),
    // stays the same.
    c.transform().setParent(&b.transform());
    expectNear(c.transform().position(), world);
    EXPECT_EQ(c.transform().parent(), &b.transform());
    EXPECT_EQ(a.childCount(), 0u);
    // With false the local values are kept and the object may jump. Under b, world (6, 0, 0) was
    // (6, -1, 0) from b's origin, and undoing the half turn gives (-6, -1, 0).
    c.transform().setParent(&a.transform(), false);
    expectNear(c.transform().localPosition(), Vec3(-6, -1, 0));
}

TEST(Transform, SiblingOrderAndFind) {
    TestWorld tw;
    GameObject& p = tw->createObject("p");
    GameObject& x = tw->createObject("x", &p.transform());
    GameObject& y = tw->createObject("y", &p.transform());
    tw->createObject("z", &y.transform());
    EXPECT_EQ(x.transform().siblingIndex(), 0);
    // Moving y to the front pushes x from 0 to 1. A transform's find takes a path below itself,
    // while the world's find starts at the root object's name.
    y.transform().setSiblingIndex(0);
    EXPECT_EQ(&p.child(0), &y);
    EXPECT_EQ(x.transform().siblingIndex(), 1);
    EXPECT_NE(p.transform().find("y/z"), nullptr);
    EXPECT_EQ(p.transform().find("x/z"), nullptr);
    EXPECT_EQ(tw->find("p/y/z")->name(), "z");
}

TEST(Transform, NoCycles) {
    TestWorld tw;
    GameObject& a = tw->createObject("a");
    GameObject& b = tw->createObject("b", &a.transform());
    // b is already a child of a, so the call is refused and a stays a root. A loop of parents
    // would never end when walked upwards.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

// A quick click can begin and end between two frames. The release is held back by one frame, so
// code that polls once a frame sees the press first and the release on the next.
TEST(Input, PressAndReleaseBetweenFramesAreSeenOnTwoFrames) {
    Input in;
    in.mouseDown({10, 20});
    in.mouseUp({10, 20});
    EXPECT_TRUE(in.mouseButtonDown());
    EXPECT_TRUE(in.mouseButton());
    EXPECT_FALSE(in.mouseButtonUp());
    in.endFrame();
    EXPECT_FALSE(in.mouseButtonDown());
    EXPECT_TRUE(in.mouseButtonUp());
    in.endFrame();
    EXPECT_FALSE(in.mouseButton());
    EXPECT_FALSE(in.mouseButtonUp());

    // Touches follow the same rule. An ended touch is still counted during the frame that reports
    // it and disappears at the following endFrame.
    in.touchDown(0, {1, 1});
    in.touchUp(0, {1, 1});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.endFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, HeldTouchMovesThenStays) {
    Input in;
    in.touchDown(0, {0, 0});
    in.endFrame();
    in.touchMove(0, {5, 0});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // Moved lasts one frame; without a new move event the finger counts as resting. A key works
    // alike: pressed ends with the frame, held goes on without a release.
    in.endFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.keyDown(Key::Escape);
    EXPECT_TRUE(in.keyPressed(Key::Escape));
    in.endFrame();
    EXPECT_FALSE(in.keyPressed(Key::Escape));
    EXPECT_TRUE(in.keyHeld(Key::Escape));
}

}  // namespace
}  // namespace sl::test
