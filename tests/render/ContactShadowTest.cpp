// Soft contact shadows under objects, found on the ground below them.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/ContactShadow.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Moves one object around a box of ground and checks, after a step at each place, how strong its
// shadow is and at what height it lands.
TEST(ContactShadows, TheShadowLiesOnTheGroundAndFadesAsItsObjectRises) {
    TestWorld tw(renderFixtures());
    useNullBackend(tw.world(), 320, 240);
    GameObject& ground = tw->createObject("Ground");
    ground.addComponent<BoxCollider>().size = {4, 1, 4};
    // The box is 1 high, so its centre at y -0.5 puts the top face at y 0.
    ground.transform().setPosition({0, -0.5f, 0});
    GameObject& o = tw->createObject("Shadowed");
    auto& s = o.addComponent<ContactShadow>();
    s.strength = 0.6f;
    s.maxHeight = 2;
    struct Case {
        Vec3 at;
        float strength;
    };
    // Height 1 of a maxHeight of 2 halves 0.6 to 0.3; 2.5 is over the limit and x 3 is past the
    // ground's edge at x 2.
    for (const Case c : {Case{{0, 0, 0}, 0.6f}, Case{{0.5f, 1, 0}, 0.3f}, Case{{0, 2.5f, 0}, 0.0f},
                         Case{{3, 0, 0}, 0.0f}}) {
        o.transform().setPosition(c.at);
        tw.step();
        EXPECT_NEAR(s.currentStrength(), c.strength, 1e-3f) << c.at.x << " " << c.at.y;
        if (c.strength > 0) {
            EXPECT_NEAR(s.groundPoint().y, 0.0f, 0.02f);
        }
    }
}

}  // namespace
}  // namespace sl::test
