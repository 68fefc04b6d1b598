// Sky drawing: one full-screen quad in clip space (the shader ignores the matrices).
#include "platform/render/SkyRenderer.h"

#include "platform/render/RenderSystem.h"

namespace sl {

void SkyRenderer::collect(RenderSystem& system, const Camera&, DrawList& list) {
    const MaterialPtr m = sharedMaterial();
    if (!m) return;
    if (!quad_) {
        quad_ = std::make_shared<Mesh>();
        quad_->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        quad_->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        quad_->triangles = {0, 1, 2, 0, 2, 3};
        quad_->complete();
    }
    DrawItem item;
    item.material = m.get();
    item.mesh = system.meshId(quad_);
    item.sortingOrder = sortingOrder - 1000000;
    list.items.push_back(std::move(item));
}

}  // namespace sl
