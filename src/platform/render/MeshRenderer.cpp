// Mesh drawing.
#include "platform/render/MeshRenderer.h"

#include "platform/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"

namespace sl {

void MeshRenderer::collect(RenderSystem& system, const Camera&, DrawList& list) {
    // The batch already draws this mesh; an item here would draw it twice.
    if (batched_) return;
    MeshFilter* f = getComponent<MeshFilter>();
    if (!f || !f->sharedMesh || f->sharedMesh->vertices.empty()) return;
    const uint32_t id = system.meshId(f->sharedMesh);
    const Mat4& model = transform().localToWorldMatrix();
    // Each material that is set gets its own item for the whole mesh, so two materials draw it
    // twice, in list order. Empty entries are skipped.
    for (const auto& m : sharedMaterials) {
        if (!m) continue;
        DrawItem item;
        item.material = m.get();
        item.mesh = id;
        item.model = model;
        item.sortingOrder = sortingOrder;
        list.items.push_back(std::move(item));
    }
}

}  // namespace sl
