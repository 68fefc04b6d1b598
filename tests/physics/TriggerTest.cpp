// Trigger contacts: enter and leave on both objects when volumes meet and part because
// something moved, turned, was enabled or disabled; ignored pairs stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// Writes every contact it is told about into a shared list.
class ContactLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    bool ignoreStrangers = false;  // like a door connector: switch off contacts with others
    bool logFrames = false;
    bool destroyOther = false;  // removes the other object at once, in the middle of delivery

    void onFrame() override {
        if (logFrames) out->push_back(gameObject().name() + " frame");
    }

    void onTriggerEnter(Collider& other) override {
        if (ignoreStrangers && !other.gameObject().compareTag("DoorConnector")) {
            world().system<PhysicsWorld>().ignoreCollision(*getComponent<Collider>(), other);
            out->push_back(gameObject().name() + " ignores " + other.gameObject().name());
            return;
        }
        out->push_back(gameObject().name() + " enter " + other.gameObject().name());
        if (destroyOther) world().destroyImmediate(other.gameObject());
    }
    void onTriggerLeave(Collider& other) override {
        out->push_back(gameObject().name() + " leave " + other.gameObject().name());
    }
};

class Triggers : public ::testing::Test {
protected:
    Triggers()
        : tw("", [](Registry& r) { r.component<ContactLog>("ContactLog"); }),
          physics(tw->system<PhysicsWorld>()) {}

    // A door piece: a solid 0.9 x 0.2 x 0.9 slab with one connector volume at its +z opening,
    // reaching 0.08 beyond the slab (it overlaps its own slab, which it then ignores).
    GameObject& piece(const std::string& name, Vec3 at) {
        GameObject& p = tw->createObject(name);
        p.transform().setPosition(at);
        auto& slab = p.addComponent<BoxCollider>();
        slab.size = Vec3(0.9f, 0.2f, 0.9f);
        GameObject& c = tw->createObject(name + ".connector", &p.transform());
        c.setTag("DoorConnector");
        c.transform().setLocalPosition(Vec3(0, 0, 0.45f));
        auto& box = c.addComponent<BoxCollider>();
        box.size = Vec3(0.3f, 0.3f, 0.16f);
        box.isTrigger = true;
        auto& log = c.addComponent<ContactLog>();
        log.out = &events;
        log.ignoreStrangers = true;
        return p;
    }

    // Events of the frame just stepped.
    std::vector<std::string> step() {
        events.clear();
        tw.step();
        return events;
    }

    using Events = std::vector<std::string>;
    TestWorld tw;
    PhysicsWorld& physics;
    Events events;
};

TEST_F(Triggers, TurningAPieceBy90DegreesMakesAndBreaksAConnection) {
    // A's opening faces +x (turned 90), B's faces +z: they do not meet yet.
    GameObject& a = piece("A", Vec3(0, 0, 0));
    GameObject& b = piece("B", Vec3(1, 0, 0));
    a.transform().setEulerAngles(Vec3(0, 90, 0));
    // The first frame reports each connector's contact with its own slab, which it ignores.
    const Events first = step();
    EXPECT_EQ(first, (Events{"A.connector ignores A", "B.connector ignores B"}));
    EXPECT_EQ(step(), Events{});

    // B turns by -90 degrees: its opening now faces -x, onto A's.
    b.transform().setEulerAngles(Vec3(0, -90, 0));
    EXPECT_EQ(step(), (Events{"A.connector enter B.connector", "B.connector enter A.connector"}));
    EXPECT_EQ(step(), Events{});  // still touching: nothing new

    // Another 90 degrees: the opening faces -z and the connectors part.
    b.transform().setEulerAngles(Vec3(0, 180, 0));
    EXPECT_EQ(step(), (Events{"A.connector leave B.connector", "B.connector leave A.connector"}));
    EXPECT_EQ(step(), Events{});
}

TEST_F(Triggers, ContactsArriveAtTheNextFrameBeforeItsPerFrameSteps) {
    GameObject& a = piece("A", Vec3(0, 0, -5));
    piece("B", Vec3(0, 0, 1.0f)).transform().setEulerAngles(Vec3(0, 180, 0));
    a.child(0).getComponent<ContactLog>()->logFrames = true;
    step();
    a.transform().setPosition(Vec3(0, 0, 0));
    EXPECT_EQ(step(), (Events{"A.connector enter B.connector", "B.connector enter A.connector",
                              "A.connector frame"}));
}

TEST_F(Triggers, DisablingAndEnablingAColliderOrItsObjectLeavesAndEnters) {
    piece("A", Vec3(0, 0, 0));
    GameObject& b = piece("B", Vec3(0, 0, 1.0f));
    b.transform().setEulerAngles(Vec3(0, 180, 0));
    step();
    GameObject& bc = b.child(0);
    auto* box = bc.getComponent<BoxCollider>();

    box->setEnabled(false);
    // The object of the disabled collider is still active: its components hear it too.
    EXPECT_EQ(step(), (Events{"A.connector leave B.connector", "B.connector leave A.connector"}));
    box->setEnabled(true);
    EXPECT_EQ(step(), (Events{"A.connector enter B.connector", "B.connector enter A.connector"}));

    b.setActive(false);
    EXPECT_EQ(step(), Events{"A.connector leave B.connector"});
    b.setActive(true);
    // Back on: its own slab is still ignored, the connection returns.
    EXPECT_EQ(step(), (Events{"A.connector enter B.connector", "B.connector enter A.connector"}));
}

TEST_F(Triggers, IgnoredPairsPartSilentlyAndNeverMeetAgain) {
    GameObject& a = piece("A", Vec3(0, 0, 0));
    GameObject& b = piece("B", Vec3(0, 0, 1.0f));
    b.transform().setEulerAngles(Vec3(0, 180, 0));
    step();
    Collider* ca = a.child(0).getComponent<Collider>();
    Collider* cb = b.child(0).getComponent<Collider>();
    physics.ignoreCollision(*ca, *cb);
    EXPECT_TRUE(physics.isIgnoring(*cb, *ca));
    EXPECT_EQ(step(), Events{});
    b.transform().setPosition(Vec3(0, 0, 5));
    EXPECT_EQ(step(), Events{});
    b.transform().setPosition(Vec3(0, 0, 1.0f));
    EXPECT_EQ(step(), Events{});
    // Restored: they meet again while overlapping.
    physics.ignoreCollision(*ca, *cb, false);
    EXPECT_EQ(step(), (Events{"A.connector enter B.connector", "B.connector enter A.connector"}));
}

TEST_F(Triggers, MovingIntoASolidColliderTellsBothObjects) {
    GameObject& wall = tw->createObject("Wall");
    wall.transform().setPosition(Vec3(3, 0, 0));
    wall.addComponent<BoxCollider>();
    wall.addComponent<ContactLog>().out = &events;
    GameObject& probe = tw->createObject("Probe");
    auto& ball = probe.addComponent<SphereCollider>();
    ball.isTrigger = true;
    ball.radius = 0.25f;
    probe.addComponent<ContactLog>().out = &events;
    EXPECT_EQ(step(), Events{});
    probe.transform().setPosition(Vec3(2.2f, 0, 0));  // 0.05 short of the wall's face
    EXPECT_EQ(step(), Events{});
    probe.transform().setPosition(Vec3(2.4f, 0.3f, 0));
    EXPECT_EQ(step(), (Events{"Wall enter Probe", "Probe enter Wall"}));
    probe.transform().setPosition(Vec3(2.4f, 0.8f, 0));
    EXPECT_EQ(step(), (Events{"Wall leave Probe", "Probe leave Wall"}));
}

TEST_F(Triggers, DestroyedPartnersPartWithoutACallback) {
    piece("A", Vec3(0, 0, 0));
    GameObject& b = piece("B", Vec3(0, 0, 1.0f));
    b.transform().setEulerAngles(Vec3(0, 180, 0));
    step();
    tw->destroy(b);
    // The survivor cannot be handed a destroyed collider; no leave is reported for it.
    EXPECT_EQ(step(), Events{});
    EXPECT_EQ(step(), Events{});
}

TEST_F(Triggers, ACallbackMayDestroyThePartnerAtOnce) {
    piece("A", Vec3(0, 0, 0)).child(0).getComponent<ContactLog>()->destroyOther = true;
    GameObject& b = piece("B", Vec3(0, 0, 1.0f));
    b.transform().setEulerAngles(Vec3(0, 180, 0));
    // B's connector is gone before it could hear of A or of its own slab; nothing touches
    // freed memory.
    EXPECT_EQ(step(), (Events{"A.connector ignores A", "A.connector enter B.connector"}));
    EXPECT_EQ(tw->find("B/B.connector"), nullptr);
    EXPECT_EQ(step(), Events{});
}

}  // namespace
}  // namespace sl::test
