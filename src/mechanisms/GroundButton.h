// A pressure button on a tile: pressed by a character that ends a move on the tile, released
// when it leaves (after releaseDelay). Its state shows through its own animation controller;
// the darkening blend follows whether its character is the selected one.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class Checkpoint;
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

private:
    Ref<Animator> anim;

public:
    float highlightedColor = 0;
    float activeColor = 0;
    ButtonStates currentState = ButtonStates::inactive;
    bool active = false;

private:
    bool selected = false;
    bool previousFrameSelected = false;
    float lerpTime = 0.2f;
    float currentLerpTime = 0;
    float startLerp = 0, targetLerp = 0, currentLerp = 0;

public:
    Ref<WaypointGlobals> myWaypointGlobals;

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
    float CurrentLerp() const { return currentLerp; }
};

}  // namespace sl
