// The level's checkpoints in stage order, mapped onto the game manager's checkpoint counter c:
// for c >= 1 the stage being played starts on checkpoints[c - 1] and ends at checkpoints[c].
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Checkpoint;

class CheckpointManager : public Component {
public:
    static Ref<CheckpointManager> Instance;
    std::vector<Ref<Checkpoint>> checkpoints;

    Checkpoint* CurrentCheckpoint() const;
    Checkpoint* NextCheckpoint() const;
    Checkpoint* PreviousCheckpoint() const;

    void onCreate() override;
    void onDestroy() override;

private:
    Checkpoint* at(int index) const;
};

}  // namespace sl
