// Colliders and cameras read from a scene file: their fields, their layers and tags, and the
// door puzzle's connectors meeting when a piece of the loaded scene turns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

class ConnectorLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(Collider& other) override {
        if (!other.gameObject().compareTag("DoorConnector")) {
            world().system<PhysicsWorld>().ignoreCollision(*getComponent<Collider>(), other);
            return;
        }
        out->push_back(gameObject().name() + " meets " + other.gameObject().name());
    }
    void onTriggerLeave(Collider& other) override {
        out->push_back(gameObject().name() + " parts from " + other.gameObject().name());
    }
};

std::string fixture() {
    return fixturesDir() + "/physics";
}

TEST(PhysicsScene, CollidersAndCameraComeFromTheFile) {
    TestWorld tw(fixture());
    ASSERT_EQ(tw->scenes().loadNow("DoorPuzzle"), "");
    Camera* cam = Camera::main(tw.world());
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200);
    EXPECT_EQ(cam->depth, 1);
    EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-6f);

    auto* conn = tw->find("PieceA/ConnectorA")->getComponent<BoxCollider>();
    EXPECT_TRUE(conn->isTrigger);
    EXPECT_EQ(conn->size, Vec3(0.3f, 0.3f, 0.16f));
    auto* pick = tw->find("PickVolume");
    EXPECT_FLOAT_EQ(pick->getComponent<CapsuleCollider>()->height, 1.2f);
    EXPECT_FALSE(pick->getComponent<SphereCollider>()->enabled());

    PhysicsWorld& physics = tw->system<PhysicsWorld>();
    const LayerMask players = LayerMask::of(tw->layers().index("Player"));
    RaycastHit hit;
    // The disabled sphere on top is not hit; the capsule's round top (0.5 + 0.6) is.
    ASSERT_TRUE(physics.raycast(Vec3(0, 5, 2), Vec3(0, -1, 0), hit, 10, players));
    EXPECT_NEAR(hit.distance, 5 - 1.1f, 1e-5f);
    // A tap at the piece's place on the screen finds it through the camera.
    const Vec3 pixel = cam->worldToScreenPoint(Vec3(1, 0, 0));
    const Ray ray = cam->screenPointToRay(Vec2(pixel));
    ASSERT_TRUE(physics.raycast(ray.origin, ray.direction, hit, 50,
                                LayerMask::of(tw->layers().index("Waypoint"))));
    EXPECT_EQ(hit.gameObject->name(), "PieceB");
}

TEST(PhysicsScene, TurningALoadedPieceConnectsItsConnectorAndTurningOnPartsIt) {
    std::vector<std::string> events;
    TestWorld tw(fixture(), [](Registry& r) { r.component<ConnectorLog>("ConnectorLog"); });
    ASSERT_EQ(tw->scenes().loadNow("DoorPuzzle"), "");
    for (const char* path : {"PieceA/ConnectorA", "PieceB/ConnectorB"})
        tw->find(path)->addComponent<ConnectorLog>().out = &events;
    tw.step();
    EXPECT_TRUE(events.empty());
    // B's opening faces +z; a quarter turn back brings it to face A's (which faces +x).
    tw->find("PieceB")->transform().setLocalEulerAngles(Vec3(0, 270, 0));
    tw.step();
    EXPECT_EQ(events, (std::vector<std::string>{"ConnectorA meets ConnectorB",
                                                "ConnectorB meets ConnectorA"}));
    events.clear();
    tw->find("PieceB")->transform().setLocalEulerAngles(Vec3(0, 180, 0));
    tw.step();
    EXPECT_EQ(events, (std::vector<std::string>{"ConnectorA parts from ConnectorB",
                                                "ConnectorB parts from ConnectorA"}));
}

TEST(PhysicsScene, AColliderFieldOfTheWrongShapeRefusesTheScene) {
    TestWorld tw(fixture());
    const std::string error = tw->scenes().loadNow("BadCollider");
    EXPECT_NE(error.find("BadCollider"), std::string::npos) << error;
    EXPECT_NE(error.find("size"), std::string::npos) << error;
}

}  // namespace
}  // namespace sl::test
