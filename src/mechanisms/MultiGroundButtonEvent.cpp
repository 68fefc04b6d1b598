/*
 * Watches a set of pads and fires once when they are all active together. CheckButtons tests the
 * pads and calls TriggerEvent, which either performs every action on the spot during set-up or
 * leaves them to onFrame, which works through the list by currentAction. The triggered flag is
 * never cleared here, so later presses change nothing.
 */
#include "mechanisms/MultiGroundButtonEvent.h"

#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "mechanisms/GroundButton.h"
#include "mechanisms/LeverControlled.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "ui/CameraUI.h"

namespace sl {

void GroundButtonEvent::PerformAction(bool immediate) {
    switch (action) {
        case AvailableActions::TriggerAnimator:
            if (anim) {
                // Jumps to the end of the state, so the result shows without the animation being
                // played; the bool is set in both cases.
                if (immediate) anim->play("Activate", 0, 1.0f);
                anim->setBool("Activate", true);
            }
            break;
        case AvailableActions::HighlightCheckpointButtons:
            if (checkpoint)
                checkpoint->SwitchCheckpointButtonStates(GroundButton::ButtonStates::highlighted);
            break;
        case AvailableActions::LeverControlledAction:
            if (leverControlled) leverControlled->Activate(immediate, true);
            break;
    }
}

void MultiGroundButtonEvent::onCreate() {
    if (myCheckpoint) myCheckpoint->multiGroundButtonEvents.emplace_back(this);
    // onFrame counts down the copy, so the configured wait keeps its value.
    for (GroundButtonEvent& a : Actions)
        a.currentWaitBeforeAction = a.waitBeforeAction;
}

void MultiGroundButtonEvent::AddGroundButton(GroundButton* button) {
    groundButtons.emplace_back(button);
}

void MultiGroundButtonEvent::CheckButtons() {
    // Empty references are skipped, and with no pads left to test the result stays true.
    bool all = true;
    for (const Ref<GroundButton>& b : groundButtons)
        if (b) all = all && b->active;
    if (all) TriggerEvent();
}

void MultiGroundButtonEvent::TriggerEvent() {
    if (triggered) return;
    // Past the event there is no way back. During set-up (a stage counted complete as the level
    // loads) the history is the new stage's and stays.
    const bool settingUp = time().timeSinceLevelLoad < 0.5;
    if (!settingUp) {
        CheckpointManager* cm = CheckpointManager::Instance.get();
        if (Checkpoint* current = cm ? cm->CurrentCheckpoint() : nullptr)
            current->restorePoints.clear();
    }
    if (CameraUI::Instance) CameraUI::Instance->UndoInteractable(false);
    triggered = true;
    if (settingUp) {
        for (GroundButtonEvent& a : Actions)
            a.PerformAction(true);
        // Stops onFrame from performing the actions a second time. currentAction stays 0 on this
        // path, which is why reportState gives the full count instead.
        complete = true;
    } else {
        if (!Actions.empty()) Actions.front().active = true;
        for (const Ref<GroundButton>& b : groundButtons)
            if (b) b->oneWay = true;
    }
}

void MultiGroundButtonEvent::reportState(nlohmann::ordered_json& entry) const {
    entry.push_back({{"name", gameObject().name()},
                     {"triggered", triggered},
                     {"performed", complete ? static_cast<int>(Actions.size()) : currentAction}});
}

// Waits run one after another: 1 and 2 seconds perform the actions at about 1 and 3 seconds after
// firing. At most one action is performed per frame, even when the waits are 0. On this path the
// end is known by currentAction reaching the list's size, as complete stays false.
void MultiGroundButtonEvent::onFrame() {
    if (!triggered || complete || currentAction >= static_cast<int>(Actions.size())) return;
    GroundButtonEvent& a = Actions[static_cast<size_t>(currentAction)];
    a.currentWaitBeforeAction -= time().deltaTime;
    if (a.currentWaitBeforeAction > 0) return;
    a.PerformAction(false);
    a.active = false;
    ++currentAction;
    if (currentAction < static_cast<int>(Actions.size()))
        Actions[static_cast<size_t>(currentAction)].active = true;
}

}  // namespace sl
