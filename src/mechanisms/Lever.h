// A lever tile: climbed like a character until pulled; the pull switches its controlled
// objects on. Undo can reset it.
#pragma once

#include <string>
#include <vector>

#include "board/Waypoint.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class CapsuleCollider;
class Checkpoint;
class LeverControlled;

class Lever : public Waypoint, public StateReport {
public:
    Ref<CapsuleCollider> capCol;
    std::vector<Ref<LeverControlled>> leverControlled;

private:
    friend void registerMechanismsTypes(class Registry& r);
    std::string soundEffect;

public:
    Ref<Checkpoint> myCheckpoint;
    bool RestorePointReset = false;

    void onCreate() override;
    // Pulls the lever; the game only ever pulls (true), so false is ignored.
    void ActivateTile(bool activate) override;
    void ResetLever();

    // The probe's "levers": each lever's name and whether it is pulled.
    std::string_view stateKey() const override { return "levers"; }
    void reportState(nlohmann::ordered_json& entry) const override;
};

}  // namespace sl
