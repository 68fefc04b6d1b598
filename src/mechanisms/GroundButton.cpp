#include "mechanisms/GroundButton.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"

namespace sl {

namespace {
int activePlayer() {
    return PlayerManager::Instance ? PlayerManager::Instance->activePlayer : 0;
}

void play(const std::string& path) {
    if (!path.empty() && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}
}  // namespace

void GroundButton::onCreate() {
    anim = getComponent<Animator>();
    currentState = ButtonStates::inactive;
    active = false;
    buttonsAlwaysOn = GameManager::Instance && GameManager::Instance->ButtonsAlwaysOn;
    currentLerp = 0;
}

void GroundButton::onFirstFrame() {
    if (buttonsAlwaysOn) SwitchButtonState(ButtonStates::highlighted, false);
}

void GroundButton::SwitchButtonState(ButtonStates targetState, bool reset) {
    // 1.
    if (oneWay && currentState == ButtonStates::active) return;
    // 2.
    if (buttonsAlwaysOn) targetState = ButtonStates::highlighted;
    // 3.
    const ButtonStates old = currentState;
    currentState = targetState;
    // 4.
    if (old == ButtonStates::inactive) {
        selected = previousFrameSelected = player == activePlayer();
        ToggleSelected();
    }
    // 5.
    switch (targetState) {
        case ButtonStates::inactive:
            if (active) ButtonActivation(false, reset);
            if (anim) {
                anim->setBool("Awake", false);
                anim->setBool("Activate", false);
            }
            ToggleSelected();
            break;
        case ButtonStates::highlighted:
            if (active) ButtonActivation(false, reset);
            if (anim) {
                anim->setBool("Awake", true);
                anim->setBool("Activate", false);
            }
            break;
        case ButtonStates::active:
            // A button still pressed (stepping back on within the release delay) is not counted
            // twice.
            if (!active) ButtonActivation(true, reset);
            if (anim) {
                anim->setBool("Awake", true);
                anim->setBool("Activate", true);
            }
            break;
        case ButtonStates::activeRelease:
            releaseDelayTime = static_cast<float>(time().time) + releaseDelay;
            break;
    }
}

void GroundButton::ToggleSelected() {
    if (buttonsAlwaysOn) return;
    if (currentState != ButtonStates::inactive) {
        if (anim) anim->setBool("Selected", selected);
        targetLerp = selected ? 0.0f : 0.15f;
    } else {
        targetLerp = 0;
    }
    currentLerpTime = 0;
    startLerp = currentLerp;
}

void GroundButton::ButtonActivation(bool activate, bool reset) {
    (void)reset;
    active = activate;
    play(activate ? onSound : offSound);
}

void GroundButton::onFrame() {
    // 1. Darkening blend.
    currentLerpTime = std::min(currentLerpTime + time().deltaTime, lerpTime);
    const float t = lerpTime <= 0 ? 1.0f : currentLerpTime / lerpTime;
    currentLerp = startLerp + (targetLerp - startLerp) * t;
    // 3.
    if (currentState == ButtonStates::inactive) return;
    // 4.
    if (currentState == ButtonStates::activeRelease && time().time >= releaseDelayTime)
        SwitchButtonState(ButtonStates::highlighted, false);
    // 5.
    selected = player == 0 ? activePlayer() != 0 : activePlayer() == player;
    if (selected != previousFrameSelected) ToggleSelected();
    previousFrameSelected = selected;
}

}  // namespace sl
