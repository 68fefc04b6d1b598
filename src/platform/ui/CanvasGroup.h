// Groups of widgets faded and switched together: a group's alpha multiplies the colour of every
// graphic below it, and a group that is not interactable, or does not block raycasts, makes the
// controls below it refuse the pointer (hit tests pass through the second kind). Nested groups
// combine. Menu screens fade in and out through their group's alpha.
#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// What the groups above an object (itself included) make of it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& o);

}  // namespace sl
