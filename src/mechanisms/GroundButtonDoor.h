// A door pad: its presses count the characters at the exit door. Its inner ring shows the door's
// gem colour, blended towards the colour of the character standing on it.
#pragma once

#include "mechanisms/GroundButton.h"
#include "platform/Color.h"

namespace sl {

class Door;
class LineRenderer;
class UIFollowObject;

class GroundButtonDoor : public GroundButton {
public:
    Ref<LineRenderer> innerLine;  // the pad's inner ring

    void onFirstFrame() override;
    void onFrame() override;
    void ButtonActivation(bool activate, bool reset) override;
    void ApplyHighlightedColor() override;

private:
    Ref<UIFollowObject> myFollowObject;  // the interface glow following this pad while pressed
    Ref<Door> myDoor;
    Color targetColor = Color::white();
};

}  // namespace sl
