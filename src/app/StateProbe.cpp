/*
 * Builds one ordered JSON record from a world's managers and components. stateProbe writes a fixed
 * run of keys first, through the helpers for characters, checkpoints, buttons and collectables and
 * through the probes of other modules, and then lets the StateReport components write under their
 * own keys. The managers are reached through global instances, which may be absent; their keys are
 * written all the same, as null, zero or an empty array, so a reader can count on finding them.
 */
#include "app/StateProbe.h"

#include <cmath>
#include <typeinfo>

#include "app/InterfaceProbe.h"
#include "app/MenuProbe.h"
#include "app/TapTargets.h"
#include "audio/AudioManager.h"
#include "board/Waypoint.h"
#include "characters/Player.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "input/PlayerManager.h"
#include "mechanisms/GroundButton.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/StateReport.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sl {

namespace {

using Probe = nlohmann::ordered_json;

// Rounded so that runs compare equal across platforms; -0 reads as 0.
double rounded(float v) {
    // Scales up, rounds and scales back: 1.23456 becomes 1234.56, then 1235, then 1.235.
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // A small negative such as -0.0004 rounds to -0, which compares equal to 0 and so leaves here
    // as plain 0.0.
    return r == 0 ? 0.0 : r;
}

Probe position(const Vec3& p) {
    return Probe::array({rounded(p.x), rounded(p.y), rounded(p.z)});
}

template <class E>
std::string nameOf(const World& world, E value) {
    // An enumeration the registry does not know is written as its number in text, so the field
    // stays a string either way.
    const EnumInfo* e = world.registry().findEnum(typeid(E));
    return e ? e->nameOf(static_cast<int>(value)) : std::to_string(static_cast<int>(value));
}

Probe characters(World& world, const PlayerManager* pm) {
    Probe out = Probe::array();
    if (!pm) return out;
    for (const Ref<Player>& ref : pm->player) {
        const Player* p = ref.get();
        // Empty slots are skipped, so an entry's place in the array is not its slot; readers must
        // go by "number".
        if (!p) continue;
        const Waypoint* tile = p->currentWaypoint.get();
        // The position follows the playerMovement transform when one is set, which may differ from
        // that of the player's own object.
        const Transform& body = p->playerMovement ? *p->playerMovement : p->transform();
        out.push_back({{"number", p->playerNumber},
                       {"tile", tile ? Probe(tile->gameObject().name()) : Probe()},
                       {"tilePosition", tile ? position(tile->transform().position()) : Probe()},
                       {"position", position(body.position())},
                       {"state", nameOf(world, p->playerState)}});
    }
    return out;
}

Probe checkpoints(World& world) {
    Probe out = Probe::array();
    const CheckpointManager* cm = CheckpointManager::Instance.get();
    if (!cm) return out;
    for (const Ref<Checkpoint>& ref : cm->checkpoints)
        if (const Checkpoint* c = ref.get())
            out.push_back(
                {{"name", c->gameObject().name()}, {"state", nameOf(world, c->checkpointState)}});
    return out;
}

Probe buttons(World& world) {
    Probe out = Probe::array();
    for (const GroundButton* b : world.findObjectsOfType<GroundButton>())
        out.push_back({{"name", b->gameObject().name()},
                       {"player", b->player},
                       {"state", nameOf(world, b->currentState)}});
    return out;
}

Probe collectables() {
    Probe out = Probe::array();
    LevelManager* catalogue = LevelManager::Instance.get();
    // With no manager or no current level the array stays empty, which reads the same as a level
    // without collectables.
    if (const LevelManager::Level* level = catalogue ? catalogue->CurrentLevel() : nullptr)
        for (const bool found : level->collectablesFound)
            out.push_back(found);
    return out;
}

}  // namespace

Probe stateProbe(World& world) {
    const PlayerManager* pm = PlayerManager::Instance.get();
    // The instance may belong to another world; it then counts as absent, giving selected 0, a
    // null tapMode and no characters.
    if (pm && &pm->world() != &world) pm = nullptr;
    const GameManager* gm = GameManager::Instance.get();
    Probe out;
    out["scene"] = world.scenes().activeSceneName();
    out["checkpoint"] = gm ? gm->CurrentCheckpoint : 0;
    out["selected"] = pm ? pm->activePlayer : 0;
    out["tapMode"] = pm ? Probe(nameOf(world, pm->tapMode)) : Probe();
    out["characters"] = characters(world, pm);
    out["still"] = charactersStill(world);
    out["checkpoints"] = checkpoints(world);
    out["buttons"] = buttons(world);
    // The door reports itself (StateReport); a level without one has none.
    out["door"] = nullptr;
    out["collectables"] = collectables();
    const AudioManager* audio = AudioManager::Instance.get();
    if (audio && &audio->world() != &world) audio = nullptr;
    out["music"] = audio ? Probe(rounded(audio->MusicVolume())) : Probe();
    out["effects"] = audio ? Probe(rounded(audio->SoundFXVolume())) : Probe();
    out["language"] = languageProbe(world);
    out["menu"] = menuProbe(world);
    out["story"] = storyProbe(world);
    out["texts"] = textsProbe(world);
    out["interface"] = interfaceProbe(world);
    // Indexing adds a missing key at the end and reuses an existing one in place, so a report
    // keyed "door" replaces the null set above. Reports that share a key write to the same value.
    for (const StateReport* report : world.findObjectsOfType<StateReport>())
        report->reportState(out[std::string(report->stateKey())]);
    return out;
}

}  // namespace sl
