// A tile that belongs to one character (its globals' playerSpecificTile) and opens while that
// character is selected. Its beam is drawn in that character's colour; closed, it gives off a
// few sparks.
#pragma once

#include <vector>

#include "board/Waypoint.h"
#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/StateReport.h"

namespace sl {

class ChangeVertexColors;
class Checkpoint;
class LineRenderer;
class ParticleSystem;
class Transform;

class LaserPlatform : public Waypoint, public StateReport {
public:
    std::vector<Ref<ChangeVertexColors>> changeVertexColors;
    Ref<LineRenderer> rend;
    Ref<Checkpoint> myCheckpoint;

    void onFirstFrame() override;
    void onFrame() override;
    void ActivateTile(bool activate) override;
    void UpdateColors();
    static Gradient MakeGradient(const Color& color);

    // The probe's "lasers": name, owner, whether it is open and its beam's colour.
    std::string_view stateKey() const override { return "lasers"; }
    void reportState(nlohmann::ordered_json& entry) const override;

private:
    friend void registerMechanismsTypes(class Registry& r);
    Ref<Transform> master;  // the object the tile is moved under
    Ref<ParticleSystem> particles;
    int owner() const;
};

}  // namespace sl
