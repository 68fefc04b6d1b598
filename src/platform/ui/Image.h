// Interface images: a sprite (or plain colour without one) drawn simple, nine-sliced (the
// sprite's border keeps its size) or filled (a fraction of it, horizontally or vertically).
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace sl {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced: canvas units per border pixel

    void populate(UiMesh& mesh, const Rect& screen, const Color& tint) override;
};

}  // namespace sl
