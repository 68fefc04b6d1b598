// A small level for the physics tests: tiles (1 x 0.2 x 1 boxes whose top is at the object's
// origin) on the Waypoint layer and walls on the Blocker layer.
#pragma once

#include <string>

#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace sl::test {

class Level {
public:
    Level() : physics(tw->system<PhysicsWorld>()) {
        tileLayer = tw->layers().index("Waypoint");
        wallLayer = tw->layers().index("Blocker");
    }

    GameObject& tile(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        GameObject& o = tw->createObject(name, parent);
        o.setLayer(tileLayer);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.size = Vec3(1, 0.2f, 1);
        box.center = Vec3(0, -0.1f, 0);
        return o;
    }

    // A thin wall standing on the tile grid, across x (its face looks along z).
    GameObject& wall(const std::string& name, Vec3 at, float yaw = 0) {
        GameObject& o = tw->createObject(name);
        o.setLayer(wallLayer);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(Vec3(0, yaw, 0));
        auto& box = o.addComponent<BoxCollider>();
        box.size = Vec3(1, 1, 0.1f);
        box.center = Vec3(0, 0.5f, 0);
        return o;
    }

    LayerMask tiles() const { return LayerMask::of(tileLayer); }
    LayerMask walls() const { return LayerMask::of(wallLayer); }

    TestWorld tw;
    PhysicsWorld& physics;
    int tileLayer = -1, wallLayer = -1;
};

}  // namespace sl::test
