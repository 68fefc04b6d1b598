// A pressure button on a tile: pressed by a character that ends a move on the tile, released
// when it leaves (after releaseDelay). Its state shows through its own animation controller,
// whose state clips move highlightedColor and activeColor; every frame the pad blends its parts
// between the neutral "off" colours and its character's colours, darkened while that character
// is not the selected one. Checkpoint, door and moveable pads are subclasses.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class ChangeVertexColors;
class Checkpoint;
class GroundButtonCheckpoint;
class GroundButtonDoor;
class GroundButtonMoveable;
class MultiGroundButtonEvent;
class Registry;
class WaypointGlobals;

class GroundButton : public Component {
public:
    enum class ButtonStates { inactive = 0, highlighted = 1, active = 2, activeRelease = 3 };

    int player = 1;
    bool oneWay = false;

private:
    friend void registerMechanismsTypes(Registry& r);
    float releaseDelayTime = 0;
    float releaseDelay = 0;

public:
    Ref<Checkpoint> myCheckpoint;
    Ref<MultiGroundButtonEvent> multiGroundButtonEvent;

protected:
    Ref<Animator> anim;

public:
    float highlightedColor = 0;
    float activeColor = 0;
    ButtonStates currentState = ButtonStates::inactive;
    bool active = false;
    Ref<GroundButtonCheckpoint> buttonCheckpoint;
    Ref<GroundButtonMoveable> buttonMoveable;
    Ref<GroundButtonDoor> buttonDoor;

private:
    bool selected = false;
    bool previousFrameSelected = false;
    float lerpTime = 0.2f;
    float currentLerpTime = 0;
    float startLerp = 0, targetLerp = 0, currentLerp = 0;

public:
    Ref<WaypointGlobals> myWaypointGlobals;
    std::vector<Ref<ChangeVertexColors>> mainColor;
    std::vector<Ref<ChangeVertexColors>> accentColor;
    std::vector<Ref<ChangeVertexColors>> tertiaryColor;

private:
    bool buttonsAlwaysOn = false;

public:
    std::string onSound;
    std::string offSound;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void SwitchButtonState(ButtonStates targetState, bool reset);
    virtual void ButtonActivation(bool activate, bool reset);
    void ToggleSelected();
    void ApplyMainColor(const Color& c);
    void ApplyAccentColor(const Color& c);
    void ApplyTertiaryColor(const Color& c);
    virtual void ApplyHighlightedColor() {}
    float CurrentLerp() const { return currentLerp; }
    bool ButtonsAlwaysOn() const { return buttonsAlwaysOn; }

protected:
    // Plays a sound effect when the path is set and the audio manager exists.
    static void Play(const std::string& path);
    static void Play(const std::string& path, const std::string& parameter, float value);
};

}  // namespace sl
