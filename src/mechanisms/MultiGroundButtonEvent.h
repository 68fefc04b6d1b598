// An event that fires once, when all of its pads are pressed at the same time, and then runs its
// actions one after another, each after its own wait. Firing locks the pads pressed and clears
// the stage's undo history; during the level's set-up every action is performed at once.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class Animator;
class Checkpoint;
class GroundButton;
class LeverControlled;
class Registry;

// One action of an event.
struct GroundButtonEvent {
    enum class AvailableActions {
        TriggerAnimator = 0,
        HighlightCheckpointButtons = 1,
        LeverControlledAction = 2
    };

    bool active = false;  // this action is the one now counting down
    float waitBeforeAction = 0;
    float currentWaitBeforeAction = 0;
    AvailableActions action = AvailableActions::TriggerAnimator;
    Ref<Animator> anim;
    Ref<Checkpoint> checkpoint;
    Ref<sl::LeverControlled> leverControlled;

    void PerformAction(bool immediate);
};

class MultiGroundButtonEvent : public Component, public StateReport {
public:
    std::vector<GroundButtonEvent> Actions;

private:
    friend void registerMechanismsTypes(Registry& r);
    int currentAction = 0;
    Ref<Checkpoint> myCheckpoint;
    std::vector<Ref<GroundButton>> groundButtons;
    bool triggered = false;
    bool complete = false;

public:
    bool Triggered() const { return triggered; }
    int CurrentAction() const { return currentAction; }

    void onCreate() override;
    void onFrame() override;
    void AddGroundButton(GroundButton* button);
    void CheckButtons();
    void TriggerEvent();

    // The state probe's "events": name, whether it fired and how many actions it performed.
    std::string_view stateKey() const override { return "events"; }
    void reportState(nlohmann::ordered_json& entry) const override;
};

}  // namespace sl
