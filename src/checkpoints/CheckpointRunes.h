// A checkpoint completed by the three characters on their rune pads: when it is reached its
// runes fly to their targets, and the third arrival completes it.
#pragma once

#include <string>
#include <vector>

#include "checkpoints/Checkpoint.h"

namespace sl {

class Rune;

class CheckpointRunes : public Checkpoint {
public:
    std::vector<Ref<Rune>> runes;  // one per character

private:
    friend void registerCheckpointsTypes(Registry& r);
    int moveFinished = 0;  // runes that have arrived

public:
    std::string checkpointComplete;  // sound of the runes setting off

    int MoveFinishedCount() const { return moveFinished; }
    void SwitchCheckpointState(CheckpointStates target) override;
    void StartMovement();
    void MoveFinished();
};

}  // namespace sl
