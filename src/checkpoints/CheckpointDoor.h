// The level's last checkpoint, completed by its exit door: on completion every door tile's
// button goes dark.
#pragma once

#include "checkpoints/Checkpoint.h"

namespace sl {

class CheckpointDoor : public Checkpoint {
public:
    void SwitchCheckpointState(CheckpointStates target) override;
};

}  // namespace sl
