/*
 * Turns a piece and moves light through its chambers. onFirstFrame picks the chamber list for the
 * piece's shape and gives every connector a pointer to its chamber; those pointers are what
 * FindPower follows from piece to piece. RotatePiece only sets up a turn, which onFrame then plays
 * out. While the door is Active, onFrame also searches from each chamber, starts or reverses its
 * fade and recolours it. A chamber passes light on only once fully lit, so light travels outward
 * from a stone one chamber at a time.
 */
#include "door/DoorPiece.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "door/Door.h"
#include "door/DoorConnector.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "scenery/ChangeVertexColors.h"
#include "scenery/ColorManager.h"

namespace sl {

namespace {

constexpr float kTurnTime = 0.4f;     // one quarter turn
constexpr float kLongestTurn = 1.5f;  // quick taps add up to at most this
constexpr float kFadeTime = 0.1f;     // a chamber's light fading in or out
// Gives Channels() something to return by reference before the first frame.
const std::vector<DoorPiece::Channel> kNoChannels;

}  // namespace

Door* DoorPiece::MyDoor() const {
    return myDoor.get();
}

const std::vector<DoorPiece::Channel>& DoorPiece::Channels() const {
    return channels ? *channels : kNoChannels;
}

// The result refers to a member of this piece. onFirstFrame keeps a pointer to its chamber list,
// and the connectors keep pointers to the chambers, so the list must not be resized afterwards.
DoorPiece::Piece& DoorPiece::Definition() {
    switch (piece) {
        case Pieces::Straight:
            return straightPiece;
        case Pieces::Corner:
            return cornerPiece;
        case Pieces::EndCap:
            return endCapPiece;
        case Pieces::T:
            return tPiece;
        case Pieces::Empty:
            break;
    }
    return emptyPiece;
}

// Players count from 1, so a list of four entries serves players 1 to 3 and entry 0 is never read.
// A number out of range or a missing entry gives white.
Color DoorPiece::PrimaryOf(int player) const {
    const ColorManager* cm = colorManager.get();
    if (!cm || player < 1 || player >= static_cast<int>(cm->playerColors.size()))
        return Color::white();
    const PlayerColors* pc = cm->playerColors[static_cast<size_t>(player)].get();
    return pc ? pc->CurrentProfile().primary : Color::white();
}

Color DoorPiece::AccentOf(int player) const {
    const ColorManager* cm = colorManager.get();
    if (!cm || player < 1 || player >= static_cast<int>(cm->playerColors.size()))
        return Color::white();
    const PlayerColors* pc = cm->playerColors[static_cast<size_t>(player)].get();
    return pc ? pc->CurrentProfile().accent : Color::white();
}

// Starts at the piece's own object and climbs, so the nearest door above wins. With none found,
// myDoor stays empty and onFrame handles turning but no light.
void DoorPiece::FindDoor() {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Door* d = o->getComponent<Door>()) {
            myDoor = d;
            return;
        }
}

void DoorPiece::onFirstFrame() {
    colorManager = ColorManager::Instance;
    FindDoor();
    if (transform().childCount() > 0) rotateObject = &transform().child(0);
    if (rotateObject) rotateObject->setLocalEulerAngles(startRotation);
    channels = &Definition().channels;
    for (Channel& c : *channels) {
        c.doorPiece = this;
        for (const Ref<DoorConnector>& dc : c.doorConnectors)
            if (dc) dc->MyChannel(&c);
        c.powerLerp = Lerp{};
        c.powerLerp.lerpTime = kFadeTime;
    }
    const Color unlit = myDoor ? myDoor->unlitColor : Color{0.5f, 0.5f, 0.5f, 1};
    for (size_t i = 0; i < channels->size() && i < 3; ++i) {
        Channel& c = (*channels)[i];
        // fillChamber counts from 1: a value of 2 marks index 1. The chamber starts with fullPower
        // set, so neighbours can draw on it at once, although its own currentPower still has to
        // fade up from 0.
        if (powerSource && static_cast<int>(i) + 1 == fillChamber) {
            c.fullPower = true;
            c.powerSource = true;
            UpdateFillColor(c, PrimaryOf(stoneColor));
        } else {
            c.fullPower = false;
            UpdateFillColor(c, unlit);
        }
    }
    rotateLerp = Lerp{};
    rotateLerp.lerpTime = kTurnTime;
    // All three angles start from the piece's real rotation, since later turns subtract from the
    // target and never read the transform again.
    currentLerpRotation = lerpStartRotation = lerpTargetRotation =
        rotateObject ? rotateObject->localEulerAngles() : Vec3(0);
    if (powerSource) {
        for (const Ref<ChangeVertexColors>& c : mainPowerStoneCols)
            if (c) c->Player = stoneColor;
        for (const Ref<ChangeVertexColors>& c : accentPowerStoneCols)
            if (c) c->Player = stoneColor;
        UpdatePowerStoneColors();
    }
}

void DoorPiece::UpdateFillColor(Channel& targetChannel, const Color& targetColor) {
    for (const Ref<ChangeVertexColors>& f : targetChannel.primaryFillObjects)
        if (f) f->SetColor(targetColor);
}

void DoorPiece::UpdatePowerStoneColors() {
    const Color main = PrimaryOf(stoneColor), accent = AccentOf(stoneColor);
    for (const Ref<ChangeVertexColors>& c : mainPowerStoneCols)
        if (c) c->SetColor(main);
    for (const Ref<ChangeVertexColors>& c : accentPowerStoneCols)
        if (c) c->SetColor(accent);
}

void DoorPiece::RotatePiece() {
    if (!canRotate) return;
    if (myDoor) myDoor->PiecesRotated += 1;
    // The character at the piece's tile pushes.
    if (PlayerManager* pm = PlayerManager::Instance.get();
        pm && myWaypoint && myWaypoint->globals) {
        const int n = myWaypoint->globals->playerUsing;
        if (n >= 1 && n <= 3)
            if (Player* p = pm->player[static_cast<size_t>(n)].get(); p && p->anim)
                p->anim->setInteger("DoorPress", p->anim->currentStateName(0) == "DoorIdle"
                                                     ? world().random().range(1, 3)
                                                     : 3);
    }
    bool sound = true;
    // A tap during a turn adds a quarter turn's time to what is left. At 0.1 seconds into a 0.4
    // second turn, the new time is 0.4 - 0.1 + 0.4 = 0.7. A fourth tap in immediate succession
    // would reach 1.6, so it is cut to 1.5 and makes no sound.
    if (rotateLerp.useLerp) {
        rotateLerp.lerpTime = rotateLerp.lerpTime - rotateLerp.currentLerpTime + kTurnTime;
        if (rotateLerp.lerpTime > kLongestTurn) {
            rotateLerp.lerpTime = kLongestTurn;
            sound = false;
        }
    } else {
        rotateLerp.lerpTime = kTurnTime;
    }
    if (sound && AudioManager::Instance)
        AudioManager::Instance->PlaySoundEffect("event:/SFX/InGame/Stone Rotate");
    // The new turn starts from the angle shown now, so nothing jumps, while the target builds on
    // the old target, so no quarter is lost. Angles are not wrapped: five taps from 0 lead to
    // -450, which keeps the motion in one direction.
    lerpStartRotation = currentLerpRotation;
    lerpTargetRotation -= Vec3(0, 90, 0);
    rotateLerp.currentLerpTime = 0;
    rotateLerp.useLerp = true;
}

void DoorPiece::onFrame() {
    const float dt = time().deltaTime;
    // Turning comes before the door's state is checked, so a turn still finishes when the door is
    // not Active. useLerp is cleared on the last step, which lets the search below run in that
    // same frame.
    if (rotateLerp.useLerp) {
        rotateLerp.currentLerpTime = std::min(rotateLerp.currentLerpTime + dt, rotateLerp.lerpTime);
        if (rotateLerp.currentLerpTime >= rotateLerp.lerpTime) rotateLerp.useLerp = false;
        const float f = clamp01(rotateCurve.evaluate(rotateLerp.fraction()));
        currentLerpRotation = lerpStartRotation + (lerpTargetRotation - lerpStartRotation) * f;
        if (rotateObject) rotateObject->setLocalEulerAngles(currentLerpRotation);
    }
    if (!myDoor || myDoor->doorState != Door::DoorStates::Active || piece == Pieces::Empty) return;
    if (!channels) return;
    std::vector<Channel>& list = *channels;
    const Color unlit = myDoor->unlitColor;
    bool allLit = !list.empty();
    for (size_t i = 0; i < list.size(); ++i) {
        Channel& c = list[i];
        Channel* s = FindPower(static_cast<int>(i));
        if (s && !c.powered) {
            c.powered = true;
            // Fading starts from the present brightness, so a reversal halfway does not jump. The
            // colour is taken only when power arrives, and it is kept while the light fades out.
            c.startPower = c.currentPower;
            c.targetPower = 1;
            c.powerLerp.currentLerpTime = 0;
            c.powerLerp.useLerp = true;
            c.targetStoneColor = s->doorPiece ? s->doorPiece->stoneColor : 1;
        } else if (!s && c.powered) {
            c.powered = false;
            // Dropped at the start of the fade, so the chamber stops conducting while it still
            // glows.
            c.fullPower = false;
            c.startPower = c.currentPower;
            c.targetPower = 0;
            c.powerLerp.currentLerpTime = 0;
            c.powerLerp.useLerp = true;
        }
        // Once started the fade keeps running at its end value.
        if (c.powerLerp.useLerp) {
            c.powerLerp.currentLerpTime =
                std::min(c.powerLerp.currentLerpTime + dt, c.powerLerp.lerpTime);
            // The target is checked because a fade to dark also reaches its end time.
            if (c.powerLerp.currentLerpTime >= c.powerLerp.lerpTime && c.targetPower == 1)
                c.fullPower = true;
            c.currentPower = lerp(c.startPower, c.targetPower, c.powerLerp.fraction());
        }
        const Color lit = PrimaryOf(c.targetStoneColor);
        if (c.currentPower >= 1)
            UpdateFillColor(c, lit);
        else if (c.currentPower <= 0)
            UpdateFillColor(c, unlit);
        else
            UpdateFillColor(c, lerp(unlit, lit, c.currentPower));
        allLit = allLit && c.fullPower;
    }
    // Only stone pieces set fullPower, and every chamber of the piece must be lit, not just the
    // stone's own.
    if (powerSource) {
        UpdatePowerStoneColors();
        fullPower = allLit;
    }
}

// Returns the power source chamber reached through the fewest links, or null. The starting chamber
// need not be lit, which is how a dark one finds light. Because the search must end at a stone, a
// ring of lit chambers cut off from every stone goes dark.
DoorPiece::Channel* DoorPiece::FindPower(int channelIndex) {
    // A turning piece neither conducts nor is lit.
    if (rotateLerp.useLerp || !channels) return nullptr;
    std::vector<Channel>& list = *channels;
    if (channelIndex < 0 || channelIndex >= static_cast<int>(list.size())) return nullptr;
    std::vector<Channel*>& queue = searchQueue_;
    queue.clear();
    queue.push_back(&list[static_cast<size_t>(channelIndex)]);
    // Walked by index, because push_back may move the queue's storage.
    for (size_t head = 0; head < queue.size(); ++head) {
        Channel* x = queue[head];
        if (x->powerSource) return x;
        for (const Ref<DoorConnector>& dc : x->doorConnectors) {
            if (!dc) continue;
            for (const Ref<DoorConnector>& other : dc->connected) {
                Channel* y = other ? other->MyChannel() : nullptr;
                // Neither closed nor open yet: not in the queue at all.
                if (!y || !y->fullPower || std::find(queue.begin(), queue.end(), y) != queue.end())
                    continue;
                // A piece that has just begun to turn can still have fullPower set on its chambers
                // until its own onFrame clears it.
                if (y->doorPiece && y->doorPiece->Turning()) continue;
                queue.push_back(y);
            }
        }
    }
    return nullptr;
}

}  // namespace sl
