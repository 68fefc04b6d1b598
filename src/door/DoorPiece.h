// One stone piece of the door's puzzle: a turning part with three chambers of light. A tap
// turns it a quarter; each frame every chamber searches, breadth first through fully lit
// chambers, for a power stone, and fades its light in or out over a tenth of a second.
#pragma once

#include <vector>

#include "input/Lerp.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace sl {

class ChangeVertexColors;
class ColorManager;
class Door;
class DoorConnector;
class GameObject;
class MeshRenderer;
class Registry;
class Transform;
class Waypoint;

class DoorPiece : public Component {
public:
    enum class Pieces { Empty = 0, Straight = 1, Corner = 2, EndCap = 3, T = 4 };

    // One chamber of light.
    struct Channel {
        Ref<DoorPiece> doorPiece;
        std::vector<Ref<ChangeVertexColors>> primaryFillObjects;
        std::vector<Ref<DoorConnector>> doorConnectors;
        bool powered = false;      // a path to a power source exists now
        bool fullPower = false;    // fully lit: light may pass through
        bool powerSource = false;  // a power stone's own chamber
        float currentPower = 0, startPower = 0, targetPower = 0;
        Lerp powerLerp;
        int targetStoneColor = 1;  // the character whose colour the light has
    };
    // A shape's definition: its three chambers.
    struct Piece {
        Ref<GameObject> mainObject;
        std::vector<Channel> channels;
    };

    Ref<Waypoint> myWaypoint;

private:
    friend void registerDoorTypes(Registry& r);
    Ref<Door> myDoor;

public:
    Pieces piece = Pieces::Empty;
    bool canRotate = true;
    bool powerSource = false;

private:
    bool fullPower = false;

public:
    int stoneColor = 1;
    int fillChamber = 1;
    Piece emptyPiece, cornerPiece, straightPiece, endCapPiece, tPiece;
    std::vector<Ref<ChangeVertexColors>> mainPowerStoneCols, accentPowerStoneCols;
    Curve rotateCurve = Curve::easeInOut();
    Curve translateCurve;

private:
    Lerp rotateLerp;

public:
    Vec3 startRotation{0, 0, 0};

private:
    Ref<Transform> rotateObject;
    Vec3 currentLerpRotation{0, 0, 0}, lerpStartRotation{0, 0, 0}, lerpTargetRotation{0, 0, 0};
    std::vector<Channel>* channels = nullptr;  // the chosen definition's
    Ref<ColorManager> colorManager;

public:
    bool FullPower() const { return fullPower; }
    bool Turning() const { return rotateLerp.useLerp; }
    float TurnTime() const { return rotateLerp.lerpTime; }
    Door* MyDoor() const;
    // The chambers in use (none before the first frame).
    const std::vector<Channel>& Channels() const;

    void onFirstFrame() override;
    void onFrame() override;
    void FindDoor();
    void RotatePiece();
    Channel* FindPower(int channelIndex);
    void UpdateFillColor(Channel& targetChannel, const Color& targetColor);
    void UpdatePowerStoneColors();

private:
    Color PrimaryOf(int player) const;
    Color AccentOf(int player) const;
    Piece& Definition();
    // The search's chambers in the order found: those before its head are done (closed), the
    // rest still to look at (open). Kept between searches so that a frame allocates nothing.
    std::vector<Channel*> searchQueue_;
};

}  // namespace sl
