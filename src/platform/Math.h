// 3D math on glm: the space convention, Euler angles, interpolation and rounding helpers.
// Space is left-handed with y up: at the identity rotation right = +x, up = +y, forward = +z,
// and a positive yaw turns forward from +z towards +x. Euler angles (x, y, z) in degrees
// compose as roll about z first, then pitch about x, then yaw about y (q = yaw * pitch * roll).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees.
Quat fromEuler(const Vec3& degrees);
inline Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3(x, y, z));
}
// Euler angles in degrees, each in [0, 360).
Vec3 toEuler(const Quat& q);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// Normalised linear interpolation along the shorter way; t is clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation along the shorter way; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float inverseLerp(float a, float b, float value);
float clamp01(float v);
float repeat(float t, float length);

// Nearest whole number, halves to the even number (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), by the
// library's rounding; any float, NaN and values beyond int included.
int roundHalfEvenAny(float v);

// The same result. Small values are rounded inline, as the path search rounds several per step:
// adding 1.5 * 2^23 leaves no bits below the units, so the addition itself rounds to the nearest
// whole number with halves to even, and taking it away again is exact.
inline int roundHalfEven(float v) {
    if (v > -4194304.0f && v < 4194304.0f) return static_cast<int>((v + 12582912.0f) - 12582912.0f);
    return roundHalfEvenAny(v);
}

inline float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

}  // namespace sl
