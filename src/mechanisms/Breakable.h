// An object the player can tap to smash; it may hide one of the level's collectables.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class GameObject;
class Registry;

class Breakable : public Component {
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
};

}  // namespace sl
