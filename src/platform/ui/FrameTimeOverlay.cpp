/*
 * Eases the frame time each render and draws it, with the lowest rate, through gui::label().
 */
#include "platform/ui/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Gui.h"

namespace sl {

void FrameTimeOverlay::onRender() {
    const Time& t = world_.time();
    // The first frame seeds the average; later ones move it a tenth of the way, so 20 ms then 30
    // ms gives 21 ms.
    smoothed_ =
        smoothed_ > 0 ? smoothed_ + (t.unscaledDeltaTime - smoothed_) * 0.1f : t.unscaledDeltaTime;
    if (smoothed_ <= 0) return;
    const int w = world_.input().screenWidth();
    const int h = 2 * world_.input().screenHeight() / 100;
    const GuiStyle style{h, Color{0, 1, 0, 1}, TextAnchor::UpperLeft};
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothed_ * 1000.0f, 1.0f / smoothed_);
    gui::label(world_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, text, style);
    if (t.time <= 3) return;
    // Starts from 60, so higher rates never show here.
    lowest_ = std::min(lowest_, 1.0f / smoothed_);
    std::snprintf(text, sizeof text, "Lowest FPS: %g", lowest_);
    gui::label(world_, {0, 40, static_cast<float>(w), static_cast<float>(h)}, text, style);
}

}  // namespace sl
