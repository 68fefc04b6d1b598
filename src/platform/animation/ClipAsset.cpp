// Animation clip tracks: curve evaluation by interpolation mode (the keys' Hermite
// tangents, linear tangents made at load, or a step at each key).
#include "platform/animation/ClipAsset.h"

#include <algorithm>

namespace sl {

float ClipAsset::Track::evaluate(float t) const {
    if (interpolation != Interpolation::Constant || curve.keys.empty()) return curve.evaluate(t);
    // A step at each key: the value of the last key at or before t.
    const auto& keys = curve.keys;
    const auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const Keyframe& k) { return v < k.time; });
    return it == keys.begin() ? keys.front().value : (it - 1)->value;
}

}  // namespace sl
