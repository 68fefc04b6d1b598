// The camera rig of a level: a pivot (camCenter) that the player's drag yaws, the mount under it
// (camPosition) and the camera (camMain). The rig starts at the position of the checkpoint the
// level starts from and eases to the next position whenever a stage is completed; it shakes on
// request and can draw a frame-time overlay.
#pragma once

#include "input/Lerp.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class Animator;
class CameraAspectFit;
class CameraPositionsManager;
class Transform;

class CameraMaster : public Component, public StateReport {
public:
    static Ref<CameraMaster> Instance;
    Ref<CameraPositionsManager> cameraPositions;
    Ref<Transform> camCenter;
    Ref<Transform> camPosition;
    Ref<Transform> camMain;
    bool displayFPS = false;
    bool revealTitle = true;
    float lowestFPS = 60;
    int currentPosition = 0;
    Lerp positionLerp;
    Vec3 startCenterPosition{0, 0, 0}, endCenterPosition{0, 0, 0};
    Vec3 startOffsetPosition{0, 0, 0}, endOffsetPosition{0, 0, 0};
    Quat startOffsetRotation = identityRotation(), endOffsetRotation = identityRotation();
    float startFOV = 26, endFOV = 26;
    Curve translationEase, rotationEase;
    float deltaTime = 0;
    Ref<Animator> shakeAnim;

    void Shake(int value);
    void Impact();
    void NextPosition();

    // The probe's "camera": the position the rig is at or moving to, whether it moves, and the
    // pivot's world position.
    std::string_view stateKey() const override { return "camera"; }
    void reportState(nlohmann::ordered_json& entry) const override;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onInterface() override;
    void onDestroy() override;

private:
    Sequence WaitAndZoomOut();
    Sequence ImpactPulse();
    Ref<CameraAspectFit> fitRef_;
};

// Lets animation events anywhere in the scene reach the rig's shake.
class CameraShaker : public Component {
public:
    void Shake(int value);
    void Impact();
};

}  // namespace sl
