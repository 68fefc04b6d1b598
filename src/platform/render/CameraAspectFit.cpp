// Camera fitting.
#include "platform/render/CameraAspectFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace sl {

// Each setter and frame hook ends in apply(), which converts the horizontal angle across the main
// area into a vertical angle for the camera's current aspect. The sizes and angle are public
// fields, so a direct write shows only at the next apply().
void CameraAspectFit::setMainArea(float width, float height) {
    mainAreaWidth = width;
    mainAreaHeight = height;
    apply();
}

void CameraAspectFit::setFieldOfView(float horizontalDegrees) {
    horizontalFieldOfView = horizontalDegrees;
    apply();
}

float CameraAspectFit::verticalFieldOfViewFor(float screenAspect) const {
    const float area = mainAreaHeight > 0 && mainAreaWidth > 0 ? mainAreaWidth / mainAreaHeight : 1;
    const float aspect = screenAspect > 0 ? screenAspect : area;
    const float h = std::clamp(horizontalFieldOfView, 0.1f, 179.0f) * kDegToRad;
    // The area's half height in view space at unit distance, then the screen's limit.
    const float halfWidth = std::tan(h * 0.5f);
    // The smaller ratio decides. With the defaults, area is 0.588 and halfWidth 0.231: a 0.5
    // screen gives 0.462, about 49.6 degrees, while any wider than the area stays at 0.392, about
    // 42.9.
    const float halfHeight = halfWidth / std::min(aspect, area);
    return std::clamp(2.0f * std::atan(halfHeight) * kRadToDeg, 0.1f, 179.0f);
}

void CameraAspectFit::apply() {
    if (!gameObject().inWorld() && !getComponent<Camera>()) return;
    if (Camera* c = getComponent<Camera>()) c->fieldOfView = verticalFieldOfViewFor(c->aspect());
}

void CameraAspectFit::onCreate() {
    apply();
}
void CameraAspectFit::onFirstFrame() {
    apply();
}
void CameraAspectFit::onLateFrame() {
    apply();
}

}  // namespace sl
