// A fixed list of timed actions (select a character, send it to a tile, move the camera on,
// turn a door piece) played one after another, for scripted scenes.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class DoorPiece;
class Waypoint;

class AutoActions : public Component {
public:
    struct AutoAction {
        enum class AvailableActions {
            SwitchCharacter = 0,
            SetWaypoint = 1,
            NextCameraPosition = 2,
            ClickDoorPiece = 3
        };
        AvailableActions autoAction = AvailableActions::SwitchCharacter;
        float waitBeforeAction = 0;  // counted down while it is the current action
        int targetCharacter = 1;
        Ref<Waypoint> targetWaypoint;
        Ref<DoorPiece> doorPiece;
        bool active = false;  // the action being waited on
    };

    std::vector<AutoAction> Actions;
    int currentAction = 0;
    float changeWalkSpeed = 1;
    bool overrideGameManagerSettings = false;
    bool useWalkTargets = true;
    bool useLevelFadeIn = true;
    bool useCharacterHighlighting = true;
    bool useCharacterFakeLighting = true;
    bool buttonsAlwaysOn = false;
    bool turnPlayersOffInstantly = false;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void Perform(const AutoAction& a);
};

}  // namespace sl
