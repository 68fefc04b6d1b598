// Cameras: a perspective projection seen from an object's transform, and the conversions
// between world points, screen pixels (origin bottom left) and the viewport (0..1). The
// screen is the world's input screen size unless a target size is set.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Physics.h"

namespace sl {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth

    // The camera of the active object tagged "MainCamera", or nullptr.
    static Camera* main(World& world);

    float aspect() const;  // width / height of the screen
    Vec2 pixelSize() const;
    void setTargetSize(int width, int height);  // 0, 0 = the screen

    Mat4 viewMatrix() const;        // world to camera space (camera looks along +z)
    Mat4 projectionMatrix() const;  // camera space to clip space (OpenGL convention)

    Ray screenPointToRay(const Vec2& pixel) const;
    Ray viewportPointToRay(const Vec2& viewport) const;
    // x, y in pixels, z the distance in front of the camera along its forward axis.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    // x, y in pixels, z the distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // Horizontal field of view in degrees at the current aspect.
    float horizontalFieldOfView() const;
    void setHorizontalFieldOfView(float degrees);

private:
    int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace sl
