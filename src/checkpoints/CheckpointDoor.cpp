/*
 * Lets the base class finish its completion work first, then switches the tiles' buttons to
 * inactive; for other states the base behaviour is all there is.
 */
#include "checkpoints/CheckpointDoor.h"

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"

namespace sl {

void CheckpointDoor::SwitchCheckpointState(CheckpointStates target) {
    Checkpoint::SwitchCheckpointState(target);
    if (target != CheckpointStates::complete) return;
    for (const Ref<Waypoint>& w : waypoints)
        if (w && w->globals)
            if (GroundButton* b = w->globals->myButton.get())
                b->SwitchButtonState(GroundButton::ButtonStates::inactive, false);
}

}  // namespace sl
