// One checkpoint of a level: its tiles (one per character, the start tiles of the stage after
// it), the mechanisms of the stage that leads to it, and the restore-point history of the
// stage that starts at it, which undo steps back through.
#pragma once

#include <vector>

#include "mechanisms/GroundButton.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class CheckpointRunes;
class LaserPlatform;
class Lever;
class MultiGroundButtonEvent;
class Player;
class Registry;
class UIMessage;
class Waypoint;

class Checkpoint : public Component {
public:
    enum class CheckpointModes { exitDoor = 0, runes = 1, basic = 2 };
    enum class CheckpointStates { incomplete = 0, active = 1, complete = 2 };

    // One snapshot of where the characters stood.
    struct RestorePoint {
        struct PlayerStore {
            Ref<Player> player;
            Ref<Waypoint> currentWaypoint;
        };
        std::vector<PlayerStore> playerStores;
        std::vector<Ref<Lever>> leverStores;  // levers first recorded in this snapshot
    };

    std::vector<RestorePoint> restorePoints;
    CheckpointModes checkpointMode = CheckpointModes::basic;
    CheckpointStates checkpointState = CheckpointStates::incomplete;
    Ref<sl::CheckpointRunes> CheckpointRunes;

private:
    int checkpointIndex = 0;

public:
    std::vector<Ref<Waypoint>> waypoints;
    std::vector<Ref<GroundButton>> moveableButtons;
    std::vector<Ref<LaserPlatform>> laserPlatforms;
    std::vector<Ref<Lever>> levers;
    std::vector<Ref<MultiGroundButtonEvent>> multiGroundButtonEvents;
    std::vector<Ref<UIMessage>> messages;  // queued when the stage that ends here begins

private:
    friend void registerCheckpointsTypes(Registry& r);
    bool AutoActivateCheckpointButtons = true;

public:
    int CheckpointIndex() const { return checkpointIndex; }

    void onCreate() override;
    void onFirstFrame() override;
    virtual void SwitchCheckpointState(CheckpointStates target);
    void SwitchCheckpointButtonStates(GroundButton::ButtonStates target);
    void SaveRestorePoint();
    void LoadRestorePoint();

private:
    // Puts one character back on the tile it stood on in the earlier snapshot.
    void PutBack(Player& p, Waypoint& to);
};

}  // namespace sl
