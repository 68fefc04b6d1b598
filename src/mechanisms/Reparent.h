// Moves objects under new parents when it is created, keeping where they stand; a level uses
// it to put the tiles a moveable carries on its platform.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Transform;

class Reparent : public Component {
public:
    struct ReparentObject {
        Ref<Transform> targetObject;
        Ref<Transform> targetParent;  // none: this object
    };

    std::vector<ReparentObject> reparentList;

    void onCreate() override;
};

}  // namespace sl
