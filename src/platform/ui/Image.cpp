// Image quads.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace sl {

// Turns a sprite into quads: pixel rectangles become texture coordinates, the target may shrink to
// the sprite's aspect, and then the type picks a cropped quad, a plain quad or nine slices.
void Image::populate(UiMesh& mesh, const Rect& screen, const Color& tint) {
    const Color c = multiply(color, tint);
    if (!sprite || !sprite->texture) {
        mesh.quad(screen, Vec4(0, 0, 1, 1), c, nullptr);
        return;
    }
    const Texture& t = *sprite->texture;
    const float tw = static_cast<float>(std::max(t.width, 1)),
                th = static_cast<float>(std::max(t.height, 1));
    const Vec4 sr = sprite->rect;
    const Vec4 uv(sr.x / tw, sr.y / th, (sr.x + sr.z) / tw, (sr.y + sr.w) / th);
    Rect r = screen;
    if (preserveAspect && sr.z > 0 && sr.w > 0) {
        const float a = sr.z / sr.w;
        // Fits the sprite inside and centres it: a 100x50 sprite in a 300x100 target becomes 200
        // wide and moves right by 50.
        if (r.width / r.height > a) {
            const float w = r.height * a;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / a;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        Vec4 u = uv;
        // Rectangle and texture range are cut by the same fraction, so the picture is cropped, not
        // squeezed; the left or bottom edge stays put.
        if (fillMethod == FillMethod::Horizontal) {
            r.width *= f;
            u.z = uv.x + (uv.z - uv.x) * f;
        } else {
            r.height *= f;
            u.w = uv.y + (uv.w - uv.y) * f;
        }
        mesh.quad(r, u, c, sprite->texture);
        return;
    }
    const Vec4 b = sprite->border;
    if (type != Type::Sliced || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
        mesh.quad(r, uv, c, sprite->texture);
        return;
    }
    // Nine slices: borders keep their pixel size (scaled like the canvas), the middle stretches.
    const Canvas* cv = rectTransform() ? rectTransform()->canvas() : nullptr;
    const float k = (cv ? cv->scaleFactor() : 1.0f) * pixelsPerUnitMultiplier;
    float l = b.x * k, bo = b.y * k, ri = b.z * k, to = b.w * k;
    // Borders too large for the target shrink together: 30 and 30 in a width of 40 become 20 each,
    // leaving the middle no width.
    const float sx = (l + ri) > r.width ? r.width / (l + ri) : 1.0f;
    const float sy = (bo + to) > r.height ? r.height / (bo + to) : 1.0f;
    l *= sx;
    ri *= sx;
    bo *= sy;
    to *= sy;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - to, r.y + r.height};
    // Texture cuts use the sprite's unscaled borders, so squeezed corners still show their whole
    // art.
    const float us[4] = {uv.x, (sr.x + b.x) / tw, (sr.x + sr.z - b.z) / tw, uv.z};
    const float vs[4] = {uv.y, (sr.y + b.y) / th, (sr.y + sr.w - b.w) / th, uv.w};
    // Slices without area, such as those of a zero border, are dropped by quad().
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                      Vec4(us[i], vs[j], us[i + 1], vs[j + 1]), c, sprite->texture);
}

}  // namespace sl
