/*
 * Runs a pad that characters press, as a small state machine with SwitchButtonState as its gate. A
 * change of state drives the animator, the sounds and the report to a multi-button event, while
 * `active` records whether the pad counts as pressed, which outlasts the press by the release
 * delay. onFrame blends and paints the colours, ends that delay and follows the selected
 * character. The always-on setting, read once in onCreate, cuts most of this short and leaves the
 * pad lit.
 */
#include "mechanisms/GroundButton.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "mechanisms/MultiGroundButtonEvent.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "scenery/ChangeVertexColors.h"
#include "scenery/ColorManager.h"

namespace sl {

namespace {
int activePlayer() {
    return PlayerManager::Instance ? PlayerManager::Instance->activePlayer : 0;
}

// The current colour profile of character n, or none.
const PlayerColors::ColorProfile* profileOf(int n) {
    // Without a colour manager, or with a number outside its list, there is no profile, and
    // callers must test for null.
    ColorManager* cm = ColorManager::Instance.get();
    if (!cm || n < 0 || n >= static_cast<int>(cm->playerColors.size())) return nullptr;
    const PlayerColors* pc = cm->playerColors[static_cast<size_t>(n)].get();
    return pc ? &pc->CurrentProfile() : nullptr;
}

void paint(const std::vector<Ref<ChangeVertexColors>>& parts, const Color& c) {
    for (const Ref<ChangeVertexColors>& p : parts)
        if (p) p->SetColor(c);
}
}  // namespace

void GroundButton::Play(const std::string& path) {
    if (!path.empty() && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(path);
}

void GroundButton::Play(const std::string& path, const std::string& parameter, float value) {
    if (!path.empty() && AudioManager::Instance)
        AudioManager::Instance->PlaySoundEffect(path, parameter, value);
}

void GroundButton::onCreate() {
    anim = getComponent<Animator>();
    currentState = ButtonStates::inactive;
    active = false;
    buttonsAlwaysOn = GameManager::Instance && GameManager::Instance->ButtonsAlwaysOn;
    if (multiGroundButtonEvent) multiGroundButtonEvent->AddGroundButton(this);
    currentLerp = 0;
}

void GroundButton::onFirstFrame() {
    // With every button on, onFrame paints nothing, so the character's full colours are applied
    // once here.
    if (buttonsAlwaysOn) {
        SwitchButtonState(ButtonStates::highlighted, false);
        if (const PlayerColors::ColorProfile* p = profileOf(player)) {
            ApplyMainColor(p->primary);
            ApplyAccentColor(p->accent);
            ApplyTertiaryColor(p->tertiary);
        }
    } else if (ColorManager* cm = ColorManager::Instance.get()) {
        ApplyMainColor(cm->ButtonMainOff);
        ApplyAccentColor(cm->ButtonAccentOff);
        ApplyTertiaryColor(cm->ButtonTertiaryOff);
    }
}

void GroundButton::SwitchButtonState(ButtonStates targetState, bool reset) {
    // A one-way button stays pressed; with every button on, each only lights.
    if (oneWay && currentState == ButtonStates::active) return;
    // The request is replaced before it is stored, so in this mode a press never gets as far as
    // ButtonActivation.
    if (buttonsAlwaysOn) targetState = ButtonStates::highlighted;
    const ButtonStates old = currentState;
    // Stored ahead of ToggleSelected, which reads it: with the old inactive state still in place,
    // a waking pad would neither update "Selected" nor get its darkening target.
    currentState = targetState;
    // Waking up: take the selection as it stands now.
    if (old == ButtonStates::inactive) {
        selected = previousFrameSelected = player == activePlayer();
        ToggleSelected();
    }
    switch (targetState) {
        case ButtonStates::inactive:
            if (active) ButtonActivation(false, reset);
            if (anim) {
                anim->setBool("Awake", false);
                anim->setBool("Activate", false);
            }
            // The state is already inactive here, so this sends the darkening back to 0 and leaves
            // "Selected" alone.
            ToggleSelected();
            break;
        case ButtonStates::highlighted:
            // This is also where a delayed release ends: `active` has stayed true through
            // activeRelease, so the off sound plays now.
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
            // Still pressed, keeping its animation, until the delay runs out.
            releaseDelayTime = static_cast<float>(time().time) + releaseDelay;
            break;
    }
}

void GroundButton::ToggleSelected() {
    if (buttonsAlwaysOn) return;
    if (currentState != ButtonStates::inactive) {
        if (anim) anim->setBool("Selected", selected);
        // An unselected pad heads for 15 percent black, a selected one for none.
        targetLerp = selected ? 0.0f : 0.15f;
    } else {
        targetLerp = 0;
    }
    // The blend restarts from where it is.
    currentLerpTime = 0;
    startLerp = currentLerp;
}

void GroundButton::ButtonActivation(bool activate, bool reset) {
    (void)reset;
    // Set first, so whatever runs from CheckButtons already sees the new value. A release changes
    // the flag and plays its sound without calling the event.
    active = activate;
    if (activate) {
        // A pressed member reports to its event before its sound plays.
        if (multiGroundButtonEvent) multiGroundButtonEvent->CheckButtons();
        Play(onSound);
    } else {
        Play(offSound);
    }
}

void GroundButton::ApplyMainColor(const Color& c) {
    paint(mainColor, c);
}

void GroundButton::ApplyAccentColor(const Color& c) {
    paint(accentColor, c);
}

void GroundButton::ApplyTertiaryColor(const Color& c) {
    paint(tertiaryColor, c);
}

void GroundButton::onFrame() {
    // Darkening blend.
    currentLerpTime = std::min(currentLerpTime + time().deltaTime, lerpTime);
    const float t = lerpTime <= 0 ? 1.0f : currentLerpTime / lerpTime;
    currentLerp = startLerp + (targetLerp - startLerp) * t;
    // Colours: off to the character's by highlightedColor, accent towards main while pressed,
    // all towards black by the darkening.
    ColorManager* cm = ColorManager::Instance.get();
    // Player 0 gets no profile here, so the colour steps below are skipped for such a pad.
    const PlayerColors::ColorProfile* p = player > 0 ? profileOf(player) : nullptr;
    if (p && cm && !buttonsAlwaysOn) {
        const Color black = Color::black();
        Color main = lerp(cm->ButtonMainOff, p->primary, highlightedColor);
        Color accent = lerp(cm->ButtonAccentOff, p->accent, highlightedColor);
        Color tertiary = lerp(cm->ButtonTertiaryOff, p->tertiary, highlightedColor);
        // The accent takes the main colour before that is darkened. With activeColor at 1 and a
        // darkening of 0.15, both end 15 percent towards black; in the other order the accent
        // would be darkened twice, to about 28 percent.
        accent = lerp(accent, main, activeColor);
        main = lerp(main, black, currentLerp);
        accent = lerp(accent, black, currentLerp);
        tertiary = lerp(tertiary, black, currentLerp);
        ApplyMainColor(main);
        ApplyAccentColor(accent);
        ApplyTertiaryColor(tertiary);
        ApplyHighlightedColor();
    }
    // An inactive pad still blends and paints above, but does not follow the selection.
    if (currentState == ButtonStates::inactive) return;
    // The release delay has run out.
    if (currentState == ButtonStates::activeRelease && time().time >= releaseDelayTime)
        SwitchButtonState(ButtonStates::highlighted, false);
    // Follow the selection: the pad darkens while its character is not the selected one.
    selected = player == 0 ? activePlayer() != 0 : activePlayer() == player;
    // A change of selection restarts the blend once; calling this every frame would keep resetting
    // its clock. For player 0, selected means that the active player is not 0.
    if (selected != previousFrameSelected) ToggleSelected();
    previousFrameSelected = selected;
}

}  // namespace sl
