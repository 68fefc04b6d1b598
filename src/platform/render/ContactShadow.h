// A soft contact shadow: a dark round patch on the ground right under an object (a character,
// a moveable), found by a ray straight down against the ground layers each frame. It shrinks
// and fades as the object rises, and disappears beyond `maxHeight` or over empty space. Drawn
// with a material that multiplies the patch into what lies below ("Shadow").
#pragma once

#include "platform/Layers.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sl {

class ContactShadow : public Renderer {
public:
    ContactShadow() = default;
    ContactShadow(const ContactShadow& o);

    float size = 0.8f;       // diameter on the ground, in units
    float strength = 0.6f;   // darkness right under the object (0..1)
    float maxHeight = 2.5f;  // above this the shadow is gone
    LayerMask groundMask;    // what the shadow falls on (everything when empty)

    // Where the shadow lies now and how strong it is (0 = none); for tests.
    const Vec3& groundPoint() const { return ground_; }
    float currentStrength() const { return current_; }

    void onLateFrame() override;
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;

private:
    MeshPtr quad_;
    Vec3 ground_{0};
    float current_ = 0, drawnStrength_ = -1, scale_ = 1;
};

}  // namespace sl
