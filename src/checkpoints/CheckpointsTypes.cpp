// Registration of the checkpoints subsystem's types.
#include "GameTypes.h"
#include "board/Waypoint.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointDoor.h"
#include "checkpoints/CheckpointManager.h"
#include "checkpoints/CheckpointRunes.h"
#include "checkpoints/ResetManager.h"
#include "checkpoints/Rune.h"
#include "mechanisms/LaserPlatform.h"
#include "mechanisms/Lever.h"
#include "platform/Registry.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "ui/UIMessage.h"

namespace sl {

// Gives the registry the name, creation order and bound fields of each type. The classes with
// private fields to bind declare this function a friend, which is what lets it take the address of
// members such as Rune::hitWallSound.
void registerCheckpointsTypes(Registry& r) {
    // Each enumerator is paired with its name by hand, so one added to the enum has to be added
    // here too before the registry knows it.
    r.enumeration<Checkpoint::CheckpointModes>("Checkpoint.CheckpointModes",
                                               {{"exitDoor", Checkpoint::CheckpointModes::exitDoor},
                                                {"runes", Checkpoint::CheckpointModes::runes},
                                                {"basic", Checkpoint::CheckpointModes::basic}});
    r.enumeration<Checkpoint::CheckpointStates>(
        "Checkpoint.CheckpointStates", {{"incomplete", Checkpoint::CheckpointStates::incomplete},
                                        {"active", Checkpoint::CheckpointStates::active},
                                        {"complete", Checkpoint::CheckpointStates::complete}});
    // The manager exists before its checkpoints look themselves up in it.
    r.component<CheckpointManager>("CheckpointManager")
        .order(-40)
        .field("checkpoints", &CheckpointManager::checkpoints);
    // Run-time state is left out of the bound fields: onCreate finds checkpointIndex,
    // SwitchCheckpointState sets checkpointState and SaveRestorePoint fills restorePoints.
    r.component<Checkpoint>("Checkpoint")
        .order(-30)
        .field("checkpointMode", &Checkpoint::checkpointMode)
        .field("CheckpointRunes", &Checkpoint::CheckpointRunes)
        .field("waypoints", &Checkpoint::waypoints)
        .field("messages", &Checkpoint::messages)
        .field("AutoActivateCheckpointButtons", &Checkpoint::AutoActivateCheckpointButtons);
    // Derived checkpoints state the order again. They inherit the onCreate that searches the
    // manager's list, so they too must come after the manager at -40.
    r.component<CheckpointDoor>("CheckpointDoor").order(-30).base<Checkpoint>();
    r.component<CheckpointRunes>("CheckpointRunes")
        .order(-30)
        .base<Checkpoint>()
        .field("runes", &CheckpointRunes::runes)
        .field("checkpointComplete", &CheckpointRunes::checkpointComplete);
    // The values bound to glow and spinSpeed last only until Rune::onFirstFrame, which sets both
    // to 0.
    r.component<Rune>("Rune")
        .field("x", &Rune::x)
        .field("y", &Rune::y)
        .field("z", &Rune::z)
        .field("rotate", &Rune::rotate)
        .field("player", &Rune::player)
        .field("glow", &Rune::glow)
        .field("spinSpeed", &Rune::spinSpeed)
        .field("runeTarget", &Rune::runeTarget)
        .field("anim", &Rune::anim)
        .field("myButton", &Rune::myButton)
        .field("myWaypoint", &Rune::myWaypoint)
        .field("hitWallSound", &Rune::hitWallSound);
    r.component<RuneTarget>("RuneTarget").field("myParent", &RuneTarget::myParent);
    // A scene that gives no value keeps the default, InGame.
    r.component<ResetManager>("ResetManager").field("gameState", &ResetManager::gameState);
}

}  // namespace sl
