// A pad that sends moveables forward when pressed and back when released, one entry after
// another with delays, and shows its character's colour on the moveables it drives.
#pragma once

#include <vector>

#include "mechanisms/GroundButton.h"

namespace sl {

class Animator;
class GameObject;
class MeshRenderer;
class Moveable;

class GroundButtonMoveable : public GroundButton {
public:
    struct ControlledByGroundButton {
        Ref<Moveable> moveable;
        bool moveDirection = true;  // sent this way on a press, the other way on a release
        Ref<Animator> animator;     // its bool "Activate" follows the button
        int offsetOnStart = 0;
        float onDelay = 0;
        float offDelay = 0;
    };

    Ref<GameObject> buttonCircle, buttonSquare, buttonTriangle;
    Ref<MeshRenderer> buttonFrame;
    std::vector<ControlledByGroundButton> controlledByMe;

    void onCreate() override;
    void onFirstFrame() override;
    void ButtonActivation(bool activate, bool reset) override;
    void UpdateMoveableColors();
    Sequence ButtonActivationActions(bool activate, bool reset);
};

}  // namespace sl
