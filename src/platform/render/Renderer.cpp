// Renderer materials and registration with the render system.
#include "platform/render/Renderer.h"

#include "platform/World.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// Hands out materials either shared or as private copies, with owned_ recording by index which
// slots already hold a copy. An empty list gives null.
MaterialPtr Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

// The new material is shared, so the first slot loses its owned mark and the next material() call
// copies it again.
void Renderer::setSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    if (!owned_.empty()) owned_.front() = false;
}

MaterialPtr Renderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    materials();
    return sharedMaterials.front();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    // The list is public and may have changed length; added slots start as not owned.
    owned_.resize(sharedMaterials.size(), false);
    for (size_t i = 0; i < sharedMaterials.size(); ++i)
        if (!owned_[i] && sharedMaterials[i]) {
            // Copies the Material itself, so edits no longer reach other renderers.
            sharedMaterials[i] = std::make_shared<Material>(*sharedMaterials[i]);
            sharedMaterials[i]->name += " (instance)";
            owned_[i] = true;
        }
    return sharedMaterials;
}

void Renderer::onEnable() {
    world().system<RenderSystem>().add(*this);
}
void Renderer::onDisable() {
    world().system<RenderSystem>().remove(*this);
}

}  // namespace sl
