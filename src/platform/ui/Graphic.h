// Drawable interface widgets: a colour, whether the widget takes pointer hits, and the quads
// it adds to the canvas's batches. Batches change only when the texture changes, so a canvas
// of images and labels draws in a few calls.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace sl {

struct UiBatch {
    TexturePtr texture;  // nullptr = white
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Quads in screen pixels, batched by texture in drawing order.
class UiMesh {
public:
    // uv: u0, v0 (bottom), u1, v1 (top).
    void quad(const Rect& r, const Vec4& uv, const Color& c, const TexturePtr& texture);
    std::vector<UiBatch> batches;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return getComponent<RectTransform>(); }
    // Adds the widget's quads for its rectangle in screen pixels; `tint` multiplies the colour
    // (a button's state colour).
    virtual void populate(UiMesh& mesh, const Rect& screen, const Color& tint) = 0;
};

Color multiply(const Color& a, const Color& b);

}  // namespace sl
