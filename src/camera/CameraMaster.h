// The camera rig of a level. So far: the pivot that the player's drag yaws and the index of the
// camera position the rig is at or moving to.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Transform;

class CameraMaster : public Component {
public:
    static Ref<CameraMaster> Instance;
    Ref<Transform> camCenter;
    int currentPosition = 0;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace sl
