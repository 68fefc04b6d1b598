// Camera fitting: keeps a main area of the given width and height fully visible on any screen
// shape. The horizontal field of view is the angle across the main area's width; on a screen
// narrower than the area the view widens vertically, on a wider one it widens horizontally.
// Sets the camera's vertical field of view on every change and after every frame's updates.
#pragma once

#include "platform/Component.h"

namespace sl {

class Camera;

class CameraAspectFit : public Component {
public:
    float mainAreaWidth = 1.0f;
    float mainAreaHeight = 1.7f;
    float horizontalFieldOfView = 26.0f;  // degrees across the main area's width

    void setMainArea(float width, float height);
    float fieldOfView() const { return horizontalFieldOfView; }
    void setFieldOfView(float horizontalDegrees);
    // The camera's vertical field of view for a screen of this aspect (width / height).
    float verticalFieldOfViewFor(float screenAspect) const;
    void apply();

    void onCreate() override;
    void onFirstFrame() override;
    void onLateFrame() override;
};

}  // namespace sl
