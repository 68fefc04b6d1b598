/*
 * Pins down the conventions of the maths types with small worked values: the sense and order of
 * rotations, rounding, curve and gradient evaluation, and the ranges of random numbers. Results in
 * floating point are compared within a tolerance, rotations by the angle or dot product between
 * them, since different numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace sl {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawTurnsForwardFromZTowardsX) {
    const Quat q = fromEuler(0, 90, 0);
    expectNear(q * Vec3(0, 0, 1), Vec3(1, 0, 0));
    expectNear(q * Vec3(1, 0, 0), Vec3(0, 0, -1));
    const float yaw = 30 * kDegToRad;
    // At 30 degrees forward becomes (0.5, 0, 0.866): sine along x, cosine along z.
    expectNear(fromEuler(0, 30, 0) * Vec3(0, 0, 1), Vec3(std::sin(yaw), 0, std::cos(yaw)));
}

TEST(Math, EulerComposesRollThenPitchThenYaw) {
    const Quat q = fromEuler(10, 20, 30);
    // The rightmost factor acts first, so the vector is rolled by 30 about z, then pitched by 10
    // about x, then yawed by 20 about y.
    const Quat expected = fromEuler(0, 20, 0) * fromEuler(10, 0, 0) * fromEuler(0, 0, 30);
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Math, EulerReadsBackInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 0}, {0, -90, 0}, {45, 180, 90}};
    for (const Vec3& e : cases) {
        const Vec3 back = toEuler(fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles themselves may come back as another triple, as -90 does as 270, so the
        // rotations are compared.
        EXPECT_NEAR(angleBetween(fromEuler(back), fromEuler(e)), 0.0f, 0.05f);
    }
    expectNear(toEuler(fromEuler(0, -90, 0)), Vec3(0, 270, 0), 1e-3f);
}

TEST(Math, LookRotationFacesTheDirection) {
    const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
    expectNear(lookRotation(dir) * Vec3(0, 0, 1), dir);
    expectNear(lookRotation(dir) * Vec3(0, 1, 0), Vec3(0, 1, 0));
    EXPECT_NEAR(toEuler(lookRotation(dir)).y, 45.0f, 1e-3f);
}

TEST(Math, NlerpTakesTheShorterWayAndClamps) {
    const Quat a = fromEuler(0, 350, 0);
    const Quat b = fromEuler(0, 10, 0);
    // From 350 to 10 degrees the shorter way is 20 degrees through 0; the longer one would give
    // 180 at the middle.
    EXPECT_NEAR(toEuler(nlerp(a, b, 0.5f)).y, 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(nlerp(a, b, 2.0f), b), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(nlerp(a, b, -1.0f), a), 0.0f, 1e-3f);
    // A quarter of the 20 degrees is 5, hence 355.
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.25f), fromEuler(0, 355, 0)), 0.0f, 0.01f);
}

TEST(Math, RoundingHalvesGoToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {-0.5f, 0},
                                           {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-2.6f, -3}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(roundHalfEven(v), expected) << v;
}

// Small values are rounded inline; the result must be the library's for every float that fits
// an int: halves, the values around the hand-over and a sweep through the bit patterns.
TEST(Math, InlineRoundingGivesTheLibrarysResult) {
    std::vector<float> values;
    for (int k = -2000; k <= 2000; ++k)
        values.push_back(static_cast<float>(k) + 0.5f);
    // These are 2^22, 2^23 and 2^24. Around them the spacing of floats grows until, from 2^23 on,
    // no fraction is left to round.
    for (float edge : {4194304.0f, 8388608.0f, 16777216.0f}) {
        float up = edge, down = edge;
        for (int i = 0; i < 8; ++i) {
            for (float v : {up, down, -up, -down})
                values.push_back(v);
            up = std::nextafter(up, 1e30f);
            down = std::nextafter(down, 0.0f);
        }
    }
    // The counter has 64 bits because a 32-bit one would wrap instead of passing the limit. The
    // step of 65537 divides 0xffffffff evenly, so the sweep visits 65536 patterns and ends on the
    // last one.
    for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 65537) {
        const uint32_t b = static_cast<uint32_t>(bits);
        float v;
        std::memcpy(&v, &b, sizeof v);
        // Keeps the value within the range of an int; infinities and NaN fail the comparison and
        // drop out as well.
        if (std::fabs(v) < 2.0e9f) values.push_back(v);
    }
    for (float v : values)
        EXPECT_EQ(roundHalfEven(v), roundHalfEvenAny(v)) << v;
}

TEST(Math, MoveTowardsStopsAtTheTarget) {
    expectNear(moveTowards(Vec3(0), Vec3(1, 0, 0), 0.25f), Vec3(0.25f, 0, 0));
    // The step of 5 is longer than the distance of 1, and the result must not pass the target.
    expectNear(moveTowards(Vec3(0), Vec3(1, 0, 0), 5.0f), Vec3(1, 0, 0));
}

TEST(Curve, HermiteKeysAndHeldEnds) {
    const Curve linear = Curve::linear(0, 0, 1, 2);
    EXPECT_NEAR(linear.evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(linear.evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(linear.evaluate(3), 2.0f);
    const Curve ease = Curve::easeInOut();
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);  // flat tangents start slowly
    // The first key leaves with slope 4 and the second arrives flat. Halfway the Hermite form
    // gives 0.5 * 1 + 0.125 * 4 = 1.0, well above the straight line's 0.5.
    const Curve overshoot({{0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_GT(overshoot.evaluate(0.5f), 0.5f);
}

TEST(Gradient, ColourAndAlphaKeysInterpolateApart) {
    Gradient g;
    // Colours have keys at 0 and 1, alpha at 0 and 0.5, so at 0.25 alpha is already half gone
    // while the colour has moved a quarter.
    g.setKeys({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, {{0, 1}, {0.5f, 0}});
    const Color mid = g.evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.0f, 1e-5f);
    EXPECT_NEAR(g.evaluate(0.25f).a, 0.5f, 1e-5f);
    Color c;
    EXPECT_TRUE(parseHexColor("#ff800080", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-5f);
    EXPECT_FALSE(parseHexColor("#12345", c));
}

TEST(Random, RangesAndReseeding) {
    Random r(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        // The whole-number range leaves out its upper end, the float range may include it.
        const int v = r.range(-50, 50);
        EXPECT_GE(v, -50);
        EXPECT_LT(v, 50);
        if (i < 20) first.push_back(v);
        const float f = r.range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    r.reseed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(r.range(-50, 50), first[static_cast<size_t>(i)]);
        // Repeats the float draw of the first pass so that the calls come in the same order after
        // reseeding.
        r.range(0.0f, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
}

}  // namespace
}  // namespace sl
