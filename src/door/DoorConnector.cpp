#include "door/DoorConnector.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {
constexpr const char* kTag = "DoorConnector";
}

void DoorConnector::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != kTag) {
        // Anything else is left alone for the rest of the game.
        if (Collider* mine = getComponent<Collider>())
            world().system<PhysicsWorld>().ignoreCollision(*mine, other);
        return;
    }
    DoorConnector* c = other.getComponent<DoorConnector>();
    if (!c) return;
    // The first frame's contacts come before the pieces name their connectors' chambers: the
    // chamber is read through the connector when light is searched for.
    const bool known =
        std::any_of(connected.begin(), connected.end(), [&](const Ref<DoorConnector>& r) {
            return r && (r.get() == c || (c->MyChannel() && r->MyChannel() == c->MyChannel()));
        });
    if (!known) connected.emplace_back(c);
}

void DoorConnector::onTriggerLeave(Collider& other) {
    if (other.gameObject().tag() != kTag) return;
    DoorConnector* c = other.getComponent<DoorConnector>();
    if (!c) return;
    DoorPiece::Channel* leaving = c->MyChannel();
    connected.erase(std::remove_if(connected.begin(), connected.end(),
                                   [&](const Ref<DoorConnector>& r) {
                                       return !r || r.get() == c ||
                                              (leaving && r->MyChannel() == leaving);
                                   }),
                    connected.end());
}

}  // namespace sl
