// Interface batches.
#include "platform/ui/Graphic.h"

namespace sl {

// Multiplies tints and collects textured quads into batches.
Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UiMesh::quad(const Rect& r, const Vec4& uv, const Color& c, const TexturePtr& texture) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // Only the last batch is compared, which keeps the drawing order: textures A, B, A make three
    // batches.
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}, {}});
    UiBatch& b = batches.back();
    // Indices count from the batch's own first vertex, so its second quad uses 4, 5, 6 and 4, 6,
    // 7.
    const auto base = static_cast<uint32_t>(b.vertices.size());
    const Vec4 col(c.r, c.g, c.b, c.a);
    const Vec3 n(0, 0, -1);
    b.vertices.push_back({{r.x, r.y, 0}, n, col, {uv.x, uv.y}});
    b.vertices.push_back({{r.x, r.y + r.height, 0}, n, col, {uv.x, uv.w}});
    b.vertices.push_back({{r.x + r.width, r.y + r.height, 0}, n, col, {uv.z, uv.w}});
    b.vertices.push_back({{r.x + r.width, r.y, 0}, n, col, {uv.z, uv.y}});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace sl
