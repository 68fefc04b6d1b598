// Cameras: perspective projection from the camera object's pose (left-handed, looking along
// +z), turned into OpenGL clip space once in projectionMatrix; conversions between world
// points, screen pixels (origin bottom left) and the viewport (0..1). Math on glm.
#include "platform/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

namespace {
float tanHalf(float fovDegrees) {
    return std::tan(fovDegrees * 0.5f * kDegToRad);
}
}  // namespace

Camera* Camera::main(World& world) {
    for (GameObject* o : world.findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Vec2 Camera::pixelSize() const {
    if (targetWidth_ > 0 && targetHeight_ > 0)
        return Vec2(static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
    const Input& in = world().input();
    return Vec2(static_cast<float>(std::max(in.screenWidth(), 1)),
                static_cast<float>(std::max(in.screenHeight(), 1)));
}

float Camera::aspect() const {
    const Vec2 s = pixelSize();
    return s.x / s.y;
}

void Camera::setTargetSize(int width, int height) {
    targetWidth_ = std::max(width, 0);
    targetHeight_ = std::max(height, 0);
}

Mat4 Camera::viewMatrix() const {
    // The inverse of the camera's pose without scale: camera space has x right, y up, z ahead.
    const Transform& t = transform();
    const glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    return rot * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::projectionMatrix() const {
    // Left-handed camera space to OpenGL clip space (depth -1 at near, +1 at far).
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const Vec2& pixel) const {
    return viewportPointToRay(pixel / pixelSize());
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    // The ray starts on the near plane, as a pick through that pixel would.
    const float th = tanHalf(fieldOfView);
    const Vec3 local((viewport.x * 2 - 1) * th * aspect(), (viewport.y * 2 - 1) * th, 1.0f);
    const Transform& t = transform();
    const Quat rot = t.rotation();
    Ray ray;
    ray.origin = t.position() + rot * (local * nearClipPlane);
    ray.direction = glm::normalize(rot * local);
    return ray;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 local = Vec3(viewMatrix() * Vec4(world, 1.0f));
    // A point on the camera's plane has no projection; keep it finite and far out.
    const float z = std::fabs(local.z) > 1e-20f ? local.z : 1e-20f;
    const float th = tanHalf(fieldOfView);
    const float x = local.x / (z * th * aspect());
    const float y = local.y / (z * th);
    return Vec3((x + 1) * 0.5f, (y + 1) * 0.5f, local.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Vec2 s = pixelSize();
    return Vec3(v.x * s.x, v.y * s.y, v.z);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec2 s = pixelSize();
    const float th = tanHalf(fieldOfView);
    const Vec2 ndc(screen.x / s.x * 2 - 1, screen.y / s.y * 2 - 1);
    const Vec3 local(ndc.x * th * aspect() * screen.z, ndc.y * th * screen.z, screen.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

float Camera::horizontalFieldOfView() const {
    return 2.0f * std::atan(tanHalf(fieldOfView) * aspect()) * kRadToDeg;
}

void Camera::setHorizontalFieldOfView(float degrees) {
    fieldOfView = 2.0f * std::atan(tanHalf(degrees) / aspect()) * kRadToDeg;
}

}  // namespace sl
