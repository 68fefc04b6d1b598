// Contact shadows.
#include "platform/render/ContactShadow.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

namespace sl {

// Each late frame a downward ray sets the ground point, strength and scale, and collect() then
// turns them into one flat quad for the camera being drawn. Copying takes the settings only: the
// opacity is baked into the quad's vertex colours, so each shadow needs a mesh of its own.
ContactShadow::ContactShadow(const ContactShadow& o)
    : Renderer(o),
      size(o.size),
      strength(o.strength),
      maxHeight(o.maxHeight),
      groundMask(o.groundMask) {}

void ContactShadow::onLateFrame() {
    // Cleared first, so that each early return below leaves no shadow.
    current_ = 0;
    if (!world().system<RenderSystem>().backend()) return;  // nothing draws it
    // From a little above the object's origin, so that it finds the ground it stands on.
    const Vec3 from = transform().position() + Vec3(0, 0.3f, 0);
    RaycastHit hit;
    const LayerMask mask = groundMask.bits == 0 ? LayerMask::all() : groundMask;
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    if (!physics.raycast(from, Vec3(0, -1, 0), hit, maxHeight + 0.3f, mask)) return;
    const float height = std::max(from.y - 0.3f - hit.point.y, 0.0f);
    // At height 1 with maxHeight 2.5, f is 0.6; a strength of 0.6 then draws at 0.36 and the patch
    // at 0.84 of its size.
    const float f = 1.0f - std::clamp(height / std::max(maxHeight, 0.01f), 0.0f, 1.0f);
    // Lifted slightly so that the patch does not flicker against the ground's own surface.
    ground_ = hit.point + Vec3(0, 0.015f, 0);
    current_ = strength * f;
    scale_ = 0.6f + 0.4f * f;
}

void ContactShadow::collect(RenderSystem& system, const Camera&, DrawList& list) {
    const MaterialPtr m = sharedMaterial();
    if (!m || current_ <= 0.001f) return;
    if (!quad_) {
        quad_ = std::make_shared<Mesh>();
        quad_->vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
        quad_->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        quad_->normals.assign(4, Vec3(0, 1, 0));
        quad_->triangles = {0, 1, 2, 0, 2, 3};
        quad_->complete();
    }
    // Recolours only on a visible change, about one step in 255. The initial -1 makes the first
    // draw set the colour.
    if (std::abs(drawnStrength_ - current_) > 0.004f) {
        quad_->setColor({1, 1, 1, current_});
        drawnStrength_ = current_;
    }
    DrawItem item;
    item.material = m.get();
    item.mesh = system.meshId(quad_);
    const float d = size * scale_;
    item.model = glm::scale(glm::translate(Mat4(1.0f), ground_), Vec3(d, 1, d));
    item.center = ground_;
    item.sortingOrder = sortingOrder - 100;  // under other transparent things
    list.items.push_back(std::move(item));
}

}  // namespace sl
