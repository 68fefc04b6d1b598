// Interface labels.
#include "platform/ui/Text.h"

#include "platform/World.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Canvas.h"

namespace sl {

// Turns a label's string into textured quads in screen pixels. Both populate and fits go through
// layout, which works in text units and scales the result back to the screen. A layout that has a
// font also stores the size used and the character count, so those describe the latest such call,
// whichever method made it.
void Text::onCreate() {
    if (!font) font = world().system<RenderAssets>().defaultFont();
}

TextLayoutResult Text::layout(const Rect& screen) {
    if (!font) font = world().system<RenderAssets>().defaultFont();
    const Canvas* cv = rectTransform() ? rectTransform()->canvas() : nullptr;
    // Screen pixels per text unit: the canvas's scale and the scales of the rectangles above.
    const float k = (cv ? cv->scaleFactor() : 1.0f) *
                    (rectTransform() ? rectTransform()->lossyScale().y : 1.0f);
    TextStyle s;
    s.size = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.maxVisibleCharacters = maxVisibleCharacters;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.pixelsPerUnit = k;  // canvas units to screen pixels: the atlas matches the screen
    TextLayoutResult r;
    if (!font) return r;
    // The box goes in as text units and the quads come back multiplied by k. With k = 2, a 400 by
    // 100 pixel rectangle is laid out as 200 by 50, and a glyph edge at 10 lands 20 pixels from
    // the left.
    r = layoutText(*font, text, s, Vec2(screen.width / k, screen.height / k));
    for (auto& q : r.quads)
        q.rect = Vec4(screen.x + q.rect.x * k, screen.y + q.rect.y * k, screen.x + q.rect.z * k,
                      screen.y + q.rect.w * k);
    usedSize_ = r.usedSize;
    characters_ = r.characterCount;
    return r;
}

bool Text::fits() {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return true;
    const Rect screen = rt->screenRect();
    const TextLayoutResult r = layout(screen);
    const Canvas* cv = rt->canvas();
    const float k = (cv ? cv->scaleFactor() : 1.0f) * rt->lossyScale().y;
    // Half a pixel of slack: glyph advances are rounded.
    const float slack = 0.5f / k;
    // At k = 2 the slack is 0.25 units, so a box 200 units wide accepts text up to 200.25.
    return !r.splitWord && r.extent.x <= screen.width / k + slack &&
           r.extent.y <= screen.height / k + slack;
}

void Text::populate(UiMesh& mesh, const Rect& screen, const Color& tint) {
    if (text.empty()) return;
    const TextLayoutResult r = layout(screen);
    if (fontMaterial && fontMaterial->hasColor("_ShadowColor")) {
        const Color sc = multiply(fontMaterial->getColor("_ShadowColor"), tint);
        const Canvas* cv = rectTransform() ? rectTransform()->canvas() : nullptr;
        const float d = fontMaterial->getFloat("_ShadowOffset") * (cv ? cv->scaleFactor() : 1.0f) *
                        (rectTransform() ? rectTransform()->lossyScale().y : 1.0f);
        // Shadow quads go into the mesh before the glyphs so that the glyphs cover them. The shift
        // is right and down, as y grows upwards, and each glyph's own alpha fades its shadow too.
        for (const auto& q : r.quads)
            mesh.quad({q.rect.x + d, q.rect.y - d, q.rect.z - q.rect.x, q.rect.w - q.rect.y},
                      Vec4(q.uv.x, q.uv.w, q.uv.z, q.uv.y),
                      Color{sc.r, sc.g, sc.b, sc.a * q.color.a}, r.atlas);
    }
    // Glyph rectangles hold two corners, while the mesh takes a corner and a size.
    for (const auto& q : r.quads)
        mesh.quad({q.rect.x, q.rect.y, q.rect.z - q.rect.x, q.rect.w - q.rect.y},
                  Vec4(q.uv.x, q.uv.w, q.uv.z, q.uv.y), multiply(q.color, tint), r.atlas);
}

}  // namespace sl
