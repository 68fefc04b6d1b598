// Hermite keyframe curves.
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Holds keyframes sorted by time and evaluates them as cubic Hermite segments. The factories build
// two-key curves through this constructor, which sorts once so that evaluate can search by halves.
// The key list is public, so code that edits it afterwards must keep it in order. The sort is
// stable: keys that share a time stay in the order given.
Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so such a curve gets flat tangents.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::constant(float value) {
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key strictly later than t. With keys at 0, 1, 1 and 2, t = 1 starts the segment at
    // the second key of time 1, so a doubled key makes a jump.
    const auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Infinite tangents make a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so dt scales them to the segment. For easeInOut from 0
    // to 1, s = 0.25 gives h01 = 0.1875 - 0.03125 = 0.15625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace sl
