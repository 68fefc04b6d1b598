// An object the player can tap to smash; it may hide one of the level's collectables.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class GameObject;
class Registry;

class Breakable : public Component, public StateReport {
public:
    bool hasCollectable = false;
    int ID = 0;  // index into the level's collectablesFound
    Ref<GameObject> normalObject;
    Ref<GameObject> smashedObject;

private:
    friend void registerMechanismsTypes(Registry& r);
    std::string smashSound;
    std::string shinySound;
    Ref<GameObject> particles;  // shown when a collectable is found
    bool broken = false;

public:
    bool Broken() const { return broken; }
    void Broken(bool v);

    void onFirstFrame() override;

    // The probe's "breakables": each one's name and whether it is broken.
    std::string_view stateKey() const override { return "breakables"; }
    void reportState(nlohmann::ordered_json& entry) const override;
};

}  // namespace sl
