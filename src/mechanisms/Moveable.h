// A level object that changes between numbered positions by an eased motion, carrying the tiles
// that belong to it (their globals' myMoveable). Each SetTargetPosition moves the goal one
// position forward or back; the moveable then steps position by position until it reaches the
// goal, reversing at once when the direction changes mid-way. During a step it raises and
// lowers its blockers, re-wires tile links on arrival, plays its motion sound and may shake the
// camera. Sliders, spinners and weighted platforms are subclasses.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Object.h"
#include "platform/StateReport.h"
#include "platform/audio/EventInstance.h"

namespace sl {

class Animator;
class ChangeVertexColors;
class GameObject;
class Registry;
class Waypoint;

class Moveable : public Component, public StateReport {
public:
    enum class MoveableTypes { Spinner = 0, Mover = 1, WeightedPlatform = 2 };

    // One tile-link change.
    struct MoveableAction {
        Ref<Waypoint> waypoint;
        bool linkActive = false;
        bool offMeshLink = false;
        Ref<Waypoint> linkWaypoint;

        void PerformAction() const;
    };

    MoveableTypes moveableType = MoveableTypes::Spinner;
    Curve lerpAdjuster = Curve::linear();
    float moveSpeed = 1;
    float lerpTime = 1;

protected:
    float currentLerpTime = 1;

public:
    float lerpPercent = 0;

protected:
    bool useLerp = false;

public:
    bool canTriggerLerp = true;
    bool forward = false;
    std::vector<Ref<GameObject>> blockers;
    float blockersUpTime = 0.1f;

protected:
    bool blockersUpTriggered = false;

public:
    float blockersDownTime = 0.8f;

protected:
    bool blockersDownTriggered = false;

public:
    std::vector<int> playersOnPlatform;
    int currentMoveablePosition = 0;
    int currentTargetMoveablePosition = 0;
    int targetMoveablePosition = 0;

protected:
    int startMoveablePosition = 0;

public:
    bool triggersEnvAudio = false;
    bool triggersEnvSimpleAudio = false;
    std::string audioClip;

private:
    EventInstance audioEvent;
    bool audioPlaying = false;

public:
    bool audioUsesButtonSwitch = false;
    bool hitWall = true;

private:
    friend void registerMechanismsTypes(Registry& r);
    bool autoMove = false;
    float autoMoveInterval = 1;
    bool pingPong = false;
    bool previousDirection = false;
    double nextMoveTime = 0;

public:
    int triggersCamShake = 0;
    bool triggersCamImpact = false;
    Ref<Animator> animator;
    std::vector<MoveableAction> StartActions;
    std::vector<MoveableAction> InMotionActions;
    std::vector<MoveableAction> EndActions;
    std::vector<Ref<ChangeVertexColors>> changeVertexColors;

    void onFirstFrame() override;
    virtual void ApplyOffset(int offset);
    void onFrame() override;
    virtual void AddPlayer(int player, bool reset);
    virtual void RemovePlayer(int player, bool reset);
    virtual void SetTargetPosition(bool isPlayerAdded, bool reset);
    virtual void StartLerp(bool moveStopped, bool reset);
    virtual void StartSoundEffect();
    virtual void LerpActions() {}
    void StopSoundEffect();
    static void TriggerActions(const std::vector<MoveableAction>& links);
    void onDestroy() override;

    bool Moving() const { return useLerp; }
    bool AudioPlaying() const { return audioPlaying; }
    float CurrentLerpTime() const { return currentLerpTime; }
    int StartMoveablePosition() const { return startMoveablePosition; }

    // The state probe's "moveables": name, the position reached, the goal and whether it moves.
    std::string_view stateKey() const override { return "moveables"; }
    void reportState(nlohmann::ordered_json& entry) const override;

private:
    void SwitchBlockers(bool on);
};

// A point a slider or weighted platform can travel to.
class MoveableTarget : public Component {
private:
    friend void registerMechanismsTypes(Registry& r);
    bool hitsWall = true;

public:
    bool HitsWall() const { return hitsWall; }
};

}  // namespace sl
