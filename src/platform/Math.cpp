// 3D math helpers on glm.
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace sl {

// On a vector, roll acts first, then pitch, then yaw. toEuler() reads angles back in this same
// order, so the two must change together.
Quat fromEuler(const Vec3& d) {
    const Quat yaw = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

namespace {
float wrapDegrees(float a) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    // Values a hair below 360 print and compare as 0.
    if (a > 359.9999f) a = 0.0f;
    return a;
}
}  // namespace

Vec3 toEuler(const Quat& qIn) {
    // R = Ry(y) * Rx(x) * Rz(z); read the angles back from the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Column-major: m[col][row]. Row 1, column 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin gives only -90..90 degrees, so a pitch of 100 comes back as pitch 80 with yaw and roll
    // both 180: the same rotation.
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        // Both arguments carry the factor cos(x), positive here, which cancels in atan2. It
        // vanishes near 90 degrees, hence the other branch.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg));
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-6f) return identityRotation();
    const Vec3 f = forwardIn / len;
    Vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: pick any right that is perpendicular.
        r = glm::cross(Vec3(0, 0, 1), f);
        // Reached when f lies along Z as well, for example with up also along Z.
        if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat bb = b;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (glm::dot(a, b) < 0.0f) bb = -b;
    const Quat q(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                 a.z + (bb.z - a.z) * t);
    const float n = glm::length(q);
    return n > 1e-12f ? q / n : identityRotation();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat bb = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        bb = -b;
        cosTheta = -cosTheta;
    }
    // sin(theta) nears zero for close rotations and the divisions below would lose precision. bb
    // is already flipped, so nlerp() keeps its sign.
    if (cosTheta > 0.9995f) return nlerp(a, bb, t);
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return glm::normalize(Quat(a.w * wa + bb.w * wb, a.x * wa + bb.x * wb, a.y * wa + bb.y * wb,
                               a.z * wa + bb.z * wb));
}

float angleBetween(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q alike, limiting the result to 0..180; min keeps rounding
    // from pushing acos out of its domain.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters when maxDelta is negative: it prevents a division by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
float inverseLerp(float a, float b, float v) {
    // Also works with a above b: (10, 0, 7.5) gives 0.25.
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
float repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor wraps negatives upward: t = -1 with length 3 gives 2. Rounding can make the result
    // equal length itself.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

int roundHalfEvenAny(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4; v must fit an int.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace sl
