// Interface canvases: the root of a tree of widgets drawn in screen space over the scene. The
// canvas scales its reference resolution to the screen, blending between matching the width
// (0) and the height (1) on a log scale, with a blend of its own for screens wider than tall
// when `matchInLandscape` is set (0..1; -1 keeps one blend for both); higher sorting orders
// draw on top.
#pragma once

#include "platform/Component.h"
#include "platform/ui/RectTransform.h"

namespace sl {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float matchInLandscape = -1;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The whole canvas in canvas units.
    Rect canvasRect() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace sl
