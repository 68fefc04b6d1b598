// The ordered camera positions of a level scene.
#pragma once

#include <vector>

#include "camera/CameraPosition.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class CameraPositionsManager : public Component {
public:
    static Ref<CameraPositionsManager> Instance;
    std::vector<Ref<CameraPosition>> cameraPositions;

    // Seconds of the move away from the rig's present position; 0 when there is none.
    float TimeToNext() const;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace sl
