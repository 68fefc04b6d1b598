// A tile that belongs to one character (its globals' playerSpecificTile) and opens while that
// character is selected.
#pragma once

#include "board/Waypoint.h"
#include "platform/Object.h"

namespace sl {

class Checkpoint;
class Transform;

class LaserPlatform : public Waypoint {
public:
    Ref<Checkpoint> myCheckpoint;

    void onFirstFrame() override;
    void ActivateTile(bool activate) override;

private:
    friend void registerMechanismsTypes(class Registry& r);
    Ref<Transform> master;  // the object the tile is moved under
};

}  // namespace sl
