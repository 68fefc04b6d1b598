// Registration of the checkpoints subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "checkpoints/ResetManager.h"
#include "platform/Registry.h"

namespace sl {

void registerCheckpointsTypes(Registry& r) {
    r.enumeration<Checkpoint::CheckpointModes>("Checkpoint.CheckpointModes",
                                               {{"exitDoor", 0}, {"runes", 1}, {"basic", 2}});
    r.enumeration<Checkpoint::CheckpointStates>(
        "Checkpoint.CheckpointStates", {{"incomplete", 0}, {"active", 1}, {"complete", 2}});
    // The manager exists before its checkpoints look themselves up in it.
    r.component<CheckpointManager>("CheckpointManager")
        .order(-40)
        .field("checkpoints", &CheckpointManager::checkpoints);
    r.component<Checkpoint>("Checkpoint")
        .order(-30)
        .field("checkpointMode", &Checkpoint::checkpointMode)
        .field("waypoints", &Checkpoint::waypoints);
    r.component<ResetManager>("ResetManager").field("gameState", &ResetManager::gameState);
}

}  // namespace sl
