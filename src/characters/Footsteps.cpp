/*
 * Plays a footstep event at its own position, with parameters telling whether the player's current
 * tile is stone.
 */
#include "characters/Footsteps.h"

#include <cmath>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"

namespace sl {

void Footsteps::onFirstFrame() {
    const double now = world().wallClockSeconds();
    // The seed is the second within the minute, 0 to 59: a clock of 125.7 gives 5. This generator
    // belongs to the world, so other users, such as Player's random facing, draw from the new seed
    // too.
    world().random().reseed(static_cast<uint64_t>(std::fmod(std::floor(now), 60.0)));
}

void Footsteps::PlayFootstepSound() {
    m_Wood = m_Stone = 0;
    const WaypointGlobals* g =
        myPlayer && myPlayer->currentWaypoint ? myPlayer->currentWaypoint->globals.get() : nullptr;
    // Every surface but stone sounds as wood.
    if (g && g->SurfaceType == WaypointGlobals::SurfaceTypes::Stone)
        m_Stone = 1;
    else
        m_Wood = 1;
    if (m_EventPath.empty()) return;
    EventInstance e = world().system<AudioSystem>().createInstance(m_EventPath);
    e.set3DPosition(transform().position());
    SetParameter(e, "Wood", m_Wood);
    SetParameter(e, "Stone", m_Stone);
    e.start();
    e.release();
}

void Footsteps::SetParameter(EventInstance& e, const std::string& name, float value) {
    e.setParameter(name, value);
}

}  // namespace sl
