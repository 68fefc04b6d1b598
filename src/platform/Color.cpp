// Colours and gradients.
#include "platform/Color.h"

#include <algorithm>
#include <cstdio>

namespace sl {

Color lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool parseHexColor(const std::string& s, Color& out) {
    // The length is tested first, so s[0] is not reached for an empty string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = s[1 + i * 2 + k];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            // For "#ff8000" the second pair gives 8, then 8 * 16 + 0 = 128, stored in v[1] and
            // returned as 128 / 255, about 0.502.
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    // Written only once every digit has passed, so a failed parse leaves the caller's colour as it
    // was.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string toHex(const Color& c) {
    auto b = [](float f) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128,
        // printed as 80.
        return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

namespace {
Color mix(const Color& a, const Color& b, float f) {
    return lerp(a, b, f);
}
float mix(float a, float b, float f) {
    return a + (b - a) * f;
}

// Expects keys in rising time order, which setKeys provides; code that fills the public key
// vectors directly must keep that order itself.
template <class Key, class Value, class Get>
Value sampleKeys(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25. Two keys at one time make
            // a hard step: t at that time takes the earlier key, anything later starts from the
            // second.
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::evaluate(float t) const {
    Color c =
        sampleKeys(colorKeys, t, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried; with no alpha keys the result is opaque.
    c.a = sampleKeys(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

void Gradient::setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // A stable sort keeps keys of equal time in the order given, which decides the direction of a
    // hard step in evaluate.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace sl
