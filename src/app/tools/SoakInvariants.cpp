/*
 * Checks the world as it stands at the end of a frame against five groups of rules, and returns
 * the first broken one as a sentence, or "" when all hold. The groups run in a fixed order and
 * only read the game's state. Two of them also compare with earlier frames: one remembers when
 * each character last made progress and since when all have rested, the other which scene it last
 * saw and how long that had been loaded. One object must therefore follow one run, frame after
 * frame.
 */
#include "app/tools/SoakInvariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace sl {

namespace {

// How long a character may stand still with a route it could walk, and how long everyone may
// rest while the moving count says otherwise, in game seconds.
constexpr double stuckSeconds = 10;
constexpr double restSeconds = 1;

std::string name(int n) {
    return "character " + std::to_string(n);
}

std::string at(const Vec3& p) {
    char s[64];
    // Gives text such as "(1.00 0.50 -2.25)"; snprintf cuts a longer one off at the buffer's size.
    std::snprintf(s, sizeof s, "(%.2f %.2f %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return s;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The instance is shared by the whole process, so a manager that belongs to another world counts
// as none here.
PlayerManager* players(World& world) {
    PlayerManager* pm = PlayerManager::Instance.get();
    return pm && &pm->world() == &world ? pm : nullptr;
}

// A character in a running level: placed on the board and not switched off.
Player* inPlay(PlayerManager* pm, int n) {
    if (!pm) return nullptr;
    Player* p = pm->player[static_cast<size_t>(n)].get();
    if (!p || !p->gameObject().activeInHierarchy() || !p->Master()) return nullptr;
    return p;
}

// An empty route alone is not rest: while a tile action is in use or moveFinishedSetOnce is set,
// the character is not yet held to the middle of its tile.
bool resting(const Player& p) {
    return p.thePath.empty() && !p.tileActionInUse && !p.moveFinishedSetOnce;
}

// Tiles are compared by their WaypointGlobals, since the users of a tile are noted there. No
// waypoint gives null, which matches no tile found in the world.
const WaypointGlobals* tileOf(const Ref<Waypoint>& w) {
    return w ? w->globals.get() : nullptr;
}

}  // namespace

std::string SoakInvariants::check(World& world) {
    for (auto rule :
         {&SoakInvariants::characters, &SoakInvariants::tiles, &SoakInvariants::counters,
          &SoakInvariants::objects, &SoakInvariants::sequences}) {
        // The first broken group ends the check, so the memory of the groups after it is not
        // brought up to date in that frame.
        const std::string broken = (this->*rule)(world);
        if (!broken.empty()) return broken;
    }
    return "";
}

std::string SoakInvariants::characters(World& world) {
    PlayerManager* pm = players(world);
    const double now = world.time().time;
    bool allResting = true, anyInPlay = false;
    for (int n = 1; n <= 3; ++n) {
        Player* p = inPlay(pm, n);
        Progress& seen = progress_[static_cast<size_t>(n)];
        if (!p) {
            // A character out of play loses its memory, so its time away does not count as
            // standing still when it comes back.
            seen = Progress{};
            seen.since = now;
            continue;
        }
        anyInPlay = true;
        if (!p->currentWaypoint) return name(n) + " stands on no tile";
        const Vec3 position =
            p->playerMovement ? p->playerMovement->position() : p->transform().position();
        const Vec3 tile = p->currentWaypoint->transform().position();
        if (!resting(*p)) allResting = false;
        // Half a unit of slack; a character that is still on its way is not measured.
        if (resting(*p) && distance(position, tile) > 0.5f)
            return name(n) + " rests at " + at(position) + ", off its tile at " + at(tile);
        // Sent along a route and then left sitting: the route would block the others' for ever.
        if (p->playerState == PlayerStates::Sitting && !p->thePath.empty() && pm->activePlayer != n)
            return name(n) + " sits, not selected, on a route of " +
                   std::to_string(p->thePath.size()) + " tiles";
        // A route it may walk must make progress.
        const bool mayWalk = !p->thePath.empty() && p->playerState != PlayerStates::Sitting &&
                             p->playerState != PlayerStates::Sitting_Boosting &&
                             p->canMoveTime < now;
        const Progress look{position, p->thePath.size(), p->currentWaypoint.get(),
                            static_cast<int>(p->playerState), seen.since};
        // Any change at all counts as progress, even the smallest step, as positions are compared
        // exactly. With the last change at 20 s, a look at 30 s still passes and the next one
        // after it reports.
        if (!mayWalk || look.position != seen.position || look.route != seen.route ||
            look.tile != seen.tile || look.state != seen.state) {
            seen = look;
            seen.since = now;
        } else if (now - seen.since > stuckSeconds) {
            return name(n) + " has stood still for " +
                   std::to_string(static_cast<int>(stuckSeconds)) + " s in state " +
                   std::to_string(look.state) + " with a route of " + std::to_string(look.route) +
                   " tiles";
        }
    }
    if (!pm) return "";
    if (pm->playersMoving < 0 || pm->playersMoving > 3)
        return "playersMoving is " + std::to_string(pm->playersMoving);
    // -1 stands for "not all at rest", so the next common rest is timed from its own first frame.
    if (!anyInPlay || !allResting) {
        restingSince_ = -1;
        return "";
    }
    if (restingSince_ < 0) restingSince_ = now;
    // The count gets a second to catch up: if all rest from 5 s on, a count of 1 is accepted up to
    // 6 s and reported after that.
    if (now - restingSince_ > restSeconds && pm->playersMoving != 0)
        return "playersMoving is " + std::to_string(pm->playersMoving) +
               " while every character rests";
    return "";
}

std::string SoakInvariants::tiles(World& world) {
    PlayerManager* pm = players(world);
    for (const WaypointGlobals* g : world.findObjectsOfType<WaypointGlobals>()) {
        const std::string tile = "the tile at " + at(g->transform().position());
        // This range test must come first, because inPlay below uses the number as an index into
        // the manager's players.
        for (int value : {g->playerUsing, g->playerPathUsing})
            if (value < 0 || value > 3) return tile + " names character " + std::to_string(value);
        // A tile is held by the character on it or walking into it.
        if (g->playerUsing != 0)
            if (const Player* p = inPlay(pm, g->playerUsing))
                if (tileOf(p->currentWaypoint) != g &&
                    (p->thePath.empty() || tileOf(p->thePath.front()) != g))
                    return tile + " is held by " + name(g->playerUsing) +
                           ", which neither stands on it nor walks into it";
        // A tile is reserved by the route that passes it.
        if (g->playerPathUsing != 0)
            if (const Player* p = inPlay(pm, g->playerPathUsing)) {
                // The tile stood on counts as well as those still ahead, so a reservation may last
                // until the character leaves the tile.
                const bool onRoute =
                    tileOf(p->currentWaypoint) == g ||
                    std::any_of(p->thePath.begin(), p->thePath.end(),
                                [g](const Ref<Waypoint>& w) { return tileOf(w) == g; });
                if (!onRoute)
                    return tile + " is reserved for " + name(g->playerPathUsing) +
                           ", whose route does not pass it";
            }
    }
    return "";
}

std::string SoakInvariants::counters(World& world) {
    if (CheckpointManager* cm = CheckpointManager::Instance.get())
        if (GameManager* gm = GameManager::Instance.get(); gm && &cm->world() == &world) {
            const int c = gm->CurrentCheckpoint;
            // The number of checkpoints is itself allowed: with 4 of them, 0 to 4 pass and 5 is
            // reported.
            if (c < 0 || c > static_cast<int>(cm->checkpoints.size()))
                return "the checkpoint counter is " + std::to_string(c) + " of " +
                       std::to_string(cm->checkpoints.size()) + " checkpoints";
        }
    PlayerManager* pm = players(world);
    if (!pm || !pm->gameObject().activeInHierarchy()) return "";
    // The counts are a level's: left in the menu after a level (no checkpoints there), they
    // stay unread until the next level's start clears them.
    if (!CheckpointManager::Instance || &CheckpointManager::Instance->world() != &world) return "";
    // A level just loaded, by a restart or from another level, holds the old level's counts
    // until its first frame, which clears them before anything reads them.
    const void* scene = world.loadedScene();
    const double since = world.time().timeSinceLevelLoad;
    // Begun means the same scene as at the last look, with a load time that has not gone back. If
    // a restart takes it from 12 s to 0 s, that frame is passed over even if the scene's address
    // is the same, and the next is judged.
    const bool begun = scene == countedScene_ && since >= countedSince_;
    countedScene_ = scene;
    countedSince_ = since;
    if (!begun) return "";
    // Each kind of counting button, by its registered type, against the manager's count.
    int checkpointPressed = 0, doorPressed = 0;
    for (const GroundButton* b : world.findObjectsOfType<GroundButton>()) {
        if (!b->active) continue;
        // The type name is compared as a whole, so a pressed button of another type counts for
        // neither total.
        if (b->typeName() == "GroundButtonCheckpoint") ++checkpointPressed;
        if (b->typeName() == "GroundButtonDoor") ++doorPressed;
    }
    if (pm->playersOnCheckPointButtons != checkpointPressed)
        return "playersOnCheckPointButtons is " + std::to_string(pm->playersOnCheckPointButtons) +
               " with " + std::to_string(checkpointPressed) + " checkpoint buttons pressed";
    if (pm->playersOnDoorButtons != doorPressed)
        return "playersOnDoorButtons is " + std::to_string(pm->playersOnDoorButtons) + " with " +
               std::to_string(doorPressed) + " door buttons pressed";
    return "";
}

std::string SoakInvariants::objects(World& world) {
    // If there are no tiles this stays at the largest float, which switches off the test for
    // falling below.
    float lowest = std::numeric_limits<float>::max();
    for (const WaypointGlobals* g : world.findObjectsOfType<WaypointGlobals>())
        lowest = std::min(lowest, g->transform().position().y);
    std::string broken;
    world.forEachObject(
        [&](GameObject& o) {
            // The walk goes on over the other objects, so this keeps the first fault from being
            // overwritten.
            if (!broken.empty()) return;
            const Transform& t = o.transform();
            if (!finite(t.position()) || !finite(t.rotation()))
                broken = o.name() + " is at " + at(t.position()) + " turned by a NaN";
        },
        false);
    if (!broken.empty()) return broken;
    PlayerManager* pm = players(world);
    // Two units of slack under the lowest tile: with that tile at 0.5, a character is reported
    // below -1.5.
    for (int n = 1; n <= 3; ++n)
        if (const Player* p = inPlay(pm, n); p && p->playerMovement &&
                                             lowest != std::numeric_limits<float>::max() &&
                                             p->playerMovement->position().y < lowest - 2)
            return name(n) + " fell below the board to " + at(p->playerMovement->position());
    return "";
}

std::string SoakInvariants::sequences(World& world) {
    const Scene* loaded = world.loadedScene();
    for (const Component* owner : world.scheduler().owners()) {
        const Scene* scene = owner->gameObject().scene();
        // Sequences in a persistent scene may outlive a level, and an owner in no scene is not
        // judged. For the rest the owner's scene must be the one now loaded.
        if (scene && !scene->persistent() && scene != loaded)
            return "a timed sequence of " + owner->gameObject().name() + " (" +
                   std::string(owner->typeName()) + ") runs after its scene was unloaded";
    }
    return "";
}

}  // namespace sl
