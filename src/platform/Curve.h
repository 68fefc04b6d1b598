// Authored easing curves: keyframes with in and out tangents, evaluated as cubic Hermite
// segments; before the first key and after the last the end values hold.
#pragma once

#include <vector>

namespace sl {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    std::vector<Keyframe> keys;

    Curve() = default;
    explicit Curve(std::vector<Keyframe> k);

    static Curve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static Curve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static Curve constant(float value);

    // Value at t. An empty curve gives 0.
    float evaluate(float t) const;
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace sl
