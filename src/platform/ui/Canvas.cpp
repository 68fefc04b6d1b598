// Canvas scaling.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace sl {

// Works out the canvas's scale from the current screen size on each call, and registers the canvas
// with the UiSystem while it is enabled. Blending logarithms gives a geometric mean: a 1080x3840
// screen against 1080x1920 has ratios 1 and 2, so a blend of 0.5 yields about 1.41.
float Canvas::scaleFactor() const {
    const Input& in = world().input();
    // At least one pixel, so the logarithms stay finite.
    const float w = static_cast<float>(std::max(in.screenWidth(), 1));
    const float h = static_cast<float>(std::max(in.screenHeight(), 1));
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float blend = matchInLandscape >= 0 && w > h ? matchInLandscape : matchWidthOrHeight;
    const float m = std::clamp(blend, 0.0f, 1.0f);
    const float lw = std::log2(w / referenceResolution.x),
                lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

Rect Canvas::canvasRect() const {
    const Input& in = world().input();
    const float k = scaleFactor();
    return {0, 0, static_cast<float>(in.screenWidth()) / k,
            static_cast<float>(in.screenHeight()) / k};
}

void Canvas::onEnable() {
    world().system<UiSystem>().addCanvas(*this);
}
void Canvas::onDisable() {
    world().system<UiSystem>().removeCanvas(*this);
}

}  // namespace sl
