// 3D text drawing.
#include "platform/render/TextMesh.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// Turns a text into a textured mesh and queues one draw item for it. The layout is redone on each
// collect that has a material, a font, some text and a backend; its quads become four vertices and
// six indices apiece in a dynamic mesh owned by this object. The copy constructor leaves out that
// mesh and its system, so a copy makes its own on its first collect and no mesh is released by two
// owners.
TextMesh::TextMesh(const TextMesh& o)
    : Renderer(o),
      text(o.text),
      font(o.font),
      fontSize(o.fontSize),
      enableAutoSizing(o.enableAutoSizing),
      fontSizeMin(o.fontSizeMin),
      fontSizeMax(o.fontSizeMax),
      color(o.color),
      alignment(o.alignment),
      rectSize(o.rectSize),
      richText(o.richText),
      maxVisibleCharacters(o.maxVisibleCharacters) {}

TextMesh::~TextMesh() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
}

// Clearing both fields after the release keeps the destructor from destroying the same mesh again.
void TextMesh::onDestroy() {
    if (system_ && mesh_) system_->destroyDynamicMesh(mesh_);
    system_ = nullptr;
    mesh_ = 0;
}

void TextMesh::onCreate() {
    if (!font) font = world().system<RenderAssets>().defaultFont();
    if (sharedMaterials.empty()) {
        std::string error;
        if (MaterialPtr m = world().system<RenderAssets>().material(std::string("Text"), error))
            sharedMaterials.push_back(m);
    }
}

void TextMesh::collect(RenderSystem& system, const Camera&, DrawList& list) {
    const MaterialPtr m = sharedMaterial();
    if (!m || !font || text.empty() || !system.backend()) return;
    // The mesh is created on the first collect, not in onCreate, because only here is the render
    // system known.
    if (system_ != &system) {
        system_ = &system;
        mesh_ = system.createDynamicMesh();
    }
    // Layout units are tenths of a world unit, so the atlas gets sharp letters.
    TextStyle style;
    style.size = fontSize;
    style.color = color;
    style.alignment = alignment;
    style.richText = richText;
    style.maxVisibleCharacters = maxVisibleCharacters;
    style.bestFit = enableAutoSizing;
    style.minSize = fontSizeMin;
    style.maxSize = fontSizeMax;
    // A fontSize of 10 gives 6.4 atlas pixels per layout unit, so 64 pixels per em; below size 1
    // the density stays at 64.
    style.pixelsPerUnit = 64.0f / std::max(fontSize, 1.0f);
    const Vec2 box = rectSize * 10.0f;
    const TextLayoutResult r = layoutText(*font, text, style, box);
    usedSize_ = r.usedSize;
    // The used size is stored before this exit, so usedFontSize is up to date even when nothing is
    // drawn.
    if (r.quads.empty()) return;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const float k = 0.1f;
    // Moves the origin from the rectangle's corner to its centre: a rectSize of 4 by 1 is a 40 by
    // 10 box, so layout x 0 becomes (-20 + 0) * 0.1 = -2.
    const Vec2 origin = -box * 0.5f;
    for (const auto& q : r.quads) {
        const Vec4 c(q.color.r, q.color.g, q.color.b, q.color.a);
        const auto b = static_cast<uint32_t>(v.size());
        const float x0 = (origin.x + q.rect.x) * k, y0 = (origin.y + q.rect.y) * k;
        const float x1 = (origin.x + q.rect.z) * k, y1 = (origin.y + q.rect.w) * k;
        // The bottom vertices take uv.w and the top ones uv.y, as v runs downwards while y runs
        // up.
        v.push_back({{x0, y0, 0}, {0, 0, -1}, c, {q.uv.x, q.uv.w}});
        v.push_back({{x0, y1, 0}, {0, 0, -1}, c, {q.uv.x, q.uv.y}});
        v.push_back({{x1, y1, 0}, {0, 0, -1}, c, {q.uv.z, q.uv.y}});
        v.push_back({{x1, y0, 0}, {0, 0, -1}, c, {q.uv.z, q.uv.w}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    system.updateDynamicMesh(mesh_, v, idx);
    // The atlas depends on the size, so each draw names its own.
    DrawItem item;
    item.material = m.get();
    item.mainTexture = r.atlas;
    item.mesh = mesh_;
    item.model = transform().localToWorldMatrix();
    item.sortingOrder = sortingOrder;
    list.items.push_back(std::move(item));
}

}  // namespace sl
