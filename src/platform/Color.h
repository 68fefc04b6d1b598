// Colours (linear floats, alpha last) and colour gradients with colour and alpha keys.
#pragma once

#include <string>
#include <vector>

namespace sl {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color&, const Color&) = default;
};

Color lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
// "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
bool parseHexColor(const std::string& text, Color& out);
std::string toHex(const Color& c);

struct GradientColorKey {
    float time = 0;  // 0..1
    Color color;
};
struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
};

// Colour and alpha interpolated separately between their keys (linear, clamped at the ends).
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color evaluate(float t) const;
    void setKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
};

}  // namespace sl
