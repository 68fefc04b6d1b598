// Particle bursts.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "render/RenderFixture.h"

namespace sl::test {
namespace {

// Checks that emit adds particles on the spot, without a world step, and cuts a burst short at
// maxParticles.
TEST(Particles, ABurstAddsItsParticlesAtOnceUpToTheLimit) {
    TestWorld tw(renderFixtures());
    GameObject& o = tw->createObject("Dust");
    auto& p = o.addComponent<ParticleSystem>();
    p.rateOverTime = 0;
    p.maxParticles = 6;
    p.emit(4);
    EXPECT_EQ(p.particleCount(), 4);
    // 4 alive and 4 more would make 8; the limit of 6 lets in 2.
    p.emit(4);
    EXPECT_EQ(p.particleCount(), 6);
}

}  // namespace
}  // namespace sl::test
