// A trigger volume at one opening of a door piece's chamber. Connectors that overlap pass light
// between their chambers; the engine's trigger contacts make and break the links as pieces turn.
#pragma once

#include <vector>

#include "door/DoorPiece.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class DoorConnector : public Component {
public:
    // The connectors overlapping this one, one per chamber; each names its chamber.
    std::vector<Ref<DoorConnector>> connected;

    DoorPiece::Channel* MyChannel() const { return myChannel; }
    void MyChannel(DoorPiece::Channel* c) { myChannel = c; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerLeave(Collider& other) override;

private:
    DoorPiece::Channel* myChannel = nullptr;  // owned by the piece above this connector
};

}  // namespace sl
