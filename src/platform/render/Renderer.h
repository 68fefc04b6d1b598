// Renderers: the components that put something on screen through the RenderSystem. A renderer
// has a list of materials (shared between renderers that name the same file) and can be
// switched on and off; material() gives this renderer its own copy to change freely.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace sl {

class RenderSystem;
class Camera;
struct DrawList;

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the materials but owns none of them (its material() makes its own).
    Renderer(const Renderer& o)
        : Component(o), sharedMaterials(o.sharedMaterials), sortingOrder(o.sortingOrder) {}

    std::vector<MaterialPtr> sharedMaterials;
    int sortingOrder = 0;  // within a queue, lower draws first

    MaterialPtr sharedMaterial() const;
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material (made on first call).
    MaterialPtr material();
    // Own copies of every material.
    const std::vector<MaterialPtr>& materials();

    void onEnable() override;
    void onDisable() override;

    // Adds this renderer's draws for one camera.
    virtual void collect(RenderSystem& system, const Camera& camera, DrawList& list) = 0;

private:
    std::vector<bool> owned_;
};

}  // namespace sl
