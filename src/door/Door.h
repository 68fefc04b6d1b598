// The level's exit door and its power puzzle. It opens when the three characters stand still
// on its buttons; then taps turn its stone pieces until light from the power stones fills every
// chamber of every stone, and the door unlocks and the level fades out.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class Animator;
class CameraMaster;
class DoorPiece;
class GameObject;
class Registry;

class Door : public Component, public StateReport {
public:
    enum class DoorStates { Passive = 0, Active = 1, Solved = 2 };

    DoorStates doorState = DoorStates::Passive;
    Color unlitColor{0.5f, 0.5f, 0.5f, 1};
    Color litColor = Color::white();
    Color gemColor{0, 0, 0, 1};
    Ref<GameObject> innerDoor;
    Ref<GameObject> outerDoor;
    std::vector<Ref<DoorPiece>> doorPieces;

private:
    friend void registerDoorTypes(Registry& r);
    int powerCount = 0;
    std::vector<Ref<DoorPiece>> powerSources;
    Ref<CameraMaster> camscript;
    Ref<Animator> doorAnim;

public:
    std::string doorOpenSound, doorUnlockSound, celebratorySound;
    int PiecesRotated = 0;

    // Written by the door's own animations at their impact moments.
    void Shake(int value);
    void Impact();

    // The probe's "door": its state, the turns made, each piece's lit chambers, the character
    // whose light fills each (0 while dark) and whether it turns.
    std::string_view stateKey() const override { return "door"; }
    void reportState(nlohmann::ordered_json& entry) const override;

    void onFirstFrame() override;
    void onFrame() override;
    Sequence OpenDoor();
    Sequence UnlockDoor();
};

}  // namespace sl
