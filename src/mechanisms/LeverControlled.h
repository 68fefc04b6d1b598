// What a lever (or a button event) switches: objects, tile links and animated parts, each after
// its delay; switching off takes 0.15 of the delay of switching on.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class Animator;
class GameObject;
class Waypoint;

class LeverControlled : public Component, public StateReport {
public:
    struct ControlledAnimator {
        Ref<Animator> animator;
        float delay = 1.5f;
        std::string soundEffect;  // played when switched on; empty = silent
    };

    std::vector<Ref<GameObject>> enableObjects;
    std::vector<Ref<Waypoint>> enableLinks;
    float enableDelay = 0;
    std::vector<ControlledAnimator> controlledAnimators;

    void Activate(bool immediate, bool on);
    Sequence EnableGameObject(Ref<GameObject> gameObject, bool immediate, bool on);
    Sequence EnableLink(Ref<Waypoint> waypoint, bool immediate, bool on);
    Sequence SetBool(ControlledAnimator controlledAnimator, bool immediate, bool on);

    // The probe's "switches": each one's objects switched on, links open and animated parts
    // whose "Activate" is set, by name.
    std::string_view stateKey() const override { return "switches"; }
    void reportState(nlohmann::ordered_json& entry) const override;
};

}  // namespace sl
