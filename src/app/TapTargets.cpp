/*
 * Goes both ways between screen points and the things a press reaches. The ScreenPoint functions
 * turn a tile, character or named object into a pixel through the main camera, and pickAt turns a
 * pixel into a pick, trying interface, breakable, character and tile in that order. tapCommandFor
 * joins the two: it finds a point for a pick, picks again at that point and gives a command only
 * when both picks agree. Ray lengths and layer masks must therefore stay in step between the two
 * directions. The last two functions read the player manager to tell whether characters are at
 * rest.
 */
#include "app/TapTargets.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "mechanisms/Breakable.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace sl {

namespace {

// Sets the reason only on failure, so callers can return false at once and pass it on.
Camera* mainCamera(World& world, std::string& why) {
    Camera* cam = Camera::main(world);
    if (!cam) why = "no camera tagged MainCamera";
    return cam;
}

bool project(const Camera& cam, const Vec3& p, Vec2& out) {
    const Vec3 s = cam.worldToScreenPoint(p);
    // Depth is tested first because a point behind the camera can still project to x and y within
    // the screen.
    if (s.z <= 0) return false;
    const Vec2 size = cam.pixelSize();
    // The far edges are excluded: on a view 800 wide, 799.5 passes and 800 does not. The output is
    // left alone on failure.
    if (s.x < 0 || s.y < 0 || s.x >= size.x || s.y >= size.y) return false;
    out = Vec2(s.x, s.y);
    return true;
}

// Takes a pointer to member so that one function serves the tile, character and breakable masks.
// The manager's own mask wins; the layer name is used only when there is no manager.
LayerMask maskOr(LayerMask PlayerManager::*field, World& world, const char* layer) {
    if (PlayerManager::Instance) return PlayerManager::Instance.get()->*field;
    return LayerMask::of(world.layers().index(layer));
}

Vec3 centreOf(GameObject& o) {
    // The middle of the collider's bounds is preferred because an object's origin may lie at its
    // edge, where a ray could miss it.
    if (Collider* c = o.getComponent<Collider>()) {
        Vec3 lo, hi;
        c->worldBounds(lo, hi);
        return (lo + hi) * 0.5f;
    }
    return o.transform().position();
}

// Whole numbers as such, others to a thousandth, so that a command reads as it was meant.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string s = text;
    // The fixed format always has a decimal point, which stops the trimming: 2.500 gives 2.5, and
    // 10.000 gives "10." and then 10, not 1.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    // A value such as -0.0001 prints as -0.000 and is trimmed to -0, which would read as a
    // different number from 0.
    return s == "-0" ? "0" : s;
}

// A name that finds this object and no other, and reads as one word of a script line.
bool uniquelyNamed(World& world, GameObject& o) {
    const std::string& n = o.name();
    return !n.empty() && n.find_first_of(" \t#") == std::string::npos && world.find(n) == &o;
}

}  // namespace

bool tileScreenPoint(World& world, const Vec3& tilePosition, Vec2& out, std::string& why) {
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    GameObject* tile = nullptr;
    // The tolerance also absorbs the rounding done by number(): a coordinate of 1.23456 written as
    // 1.235 is off by under 0.001 and still finds its tile. If several tiles match, the last one
    // is taken.
    for (WaypointGlobals* g : world.findObjectsOfType<WaypointGlobals>())
        if (distance(g->transform().position(), tilePosition) < 0.05f) tile = &g->gameObject();
    if (!tile) {
        why = "no tile there";
        return false;
    }
    const LayerMask tiles = maskOr(&PlayerManager::waypointMask, world, "Waypoint");
    const LayerMask players = maskOr(&PlayerManager::playerMask, world, "Player");
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    const float o = 0.3f;
    // Samples the middle first, then the four sides, then the corners. The first clear sample
    // wins, so a tile in full view is tapped at its middle.
    const std::vector<Vec3> offsets = {{0, 0, 0}, {o, 0, 0},  {-o, 0, 0}, {0, 0, o},  {0, 0, -o},
                                       {o, 0, o}, {-o, 0, o}, {o, 0, -o}, {-o, 0, -o}};
    const UiSystem& ui = world.system<UiSystem>();
    bool covered = false;
    for (const Vec3& d : offsets) {
        Vec2 s;
        // The offset is turned by the tile's rotation, so the samples stay on the plane of a
        // tilted tile.
        if (!project(*cam, tilePosition + tile->transform().rotation() * d, s)) continue;
        // A finger taps the part of the tile that no interface control covers.
        if (ui.isPointerOverInterface(s)) {
            covered = true;
            continue;
        }
        const Ray ray = cam->screenPointToRay(s);
        // A character anywhere along the ray rejects the sample, even one behind the tile, because
        // distances are not compared. pickAt likewise tries characters before tiles.
        if (!physics.raycastAll(ray.origin, ray.direction, 300.0f, players).empty()) continue;
        RaycastHit hit;
        // The reach of 50 matches the tile ray in pickAt. Hitting some other tile first rejects
        // the sample.
        if (physics.raycast(ray.origin, ray.direction, hit, 50.0f, tiles) &&
            hit.gameObject == tile) {
            out = s;
            return true;
        }
    }
    // One sample under the interface is enough to give that reason, even if the others were hidden
    // by something else.
    why = covered ? "the tile is under the interface" : "the tile is hidden from the camera";
    return false;
}

bool characterScreenPoint(World& world, int n, Vec2& out, std::string& why) {
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    PlayerManager* pm = PlayerManager::Instance.get();
    // Slots are indexed by the character's number itself, so slot 0 is never asked for, and the
    // range is tested before the array is read.
    if (!pm || n < 1 || n > 3 || !pm->player[static_cast<size_t>(n)]) {
        why = "no character " + std::to_string(n);
        return false;
    }
    Player& p = *pm->player[static_cast<size_t>(n)];
    // A character with a button object is tapped there, otherwise on its own object.
    GameObject* target = p.button ? p.button.get() : &p.gameObject();
    if (!project(*cam, centreOf(*target), out)) {
        why = "the character is off screen";
        return false;
    }
    return true;
}

bool objectScreenPoint(World& world, const std::string& name, Vec2& out, std::string& why) {
    GameObject* o = world.find(name);
    if (!o) {
        why = "no active object named " + name;
        return false;
    }
    // An interface widget: the middle of its rectangle on screen.
    if (const RectTransform* r = o->getComponent<RectTransform>()) {
        // The rectangle is already in screen terms, so a widget needs no camera.
        out = r->screenRect().center();
        return true;
    }
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    if (!project(*cam, centreOf(*o), out)) {
        why = name + " is off screen";
        return false;
    }
    return true;
}

TapPick pickAt(World& world, const Vec2& at) {
    TapPick out;
    // Uses findSystem so that a world without an interface goes on to the ray picks. The pick
    // holds no object, so two interface picks compare equal whichever widgets they met.
    if (const UiSystem* ui = world.findSystem<UiSystem>(); ui && ui->isPointerOverInterface(at)) {
        out.kind = TapPick::Kind::Interface;
        return out;
    }
    Camera* cam = Camera::main(world);
    if (!cam) return out;
    const Ray ray = cam->screenPointToRay(at);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    RaycastHit hit;
    // An object on the breakable layer without a Breakable component does not end the search; the
    // press goes on to characters and tiles.
    if (physics.raycast(ray.origin, ray.direction, hit, 300.0f,
                        maskOr(&PlayerManager::breakableMask, world, "Breakable")) &&
        hit.gameObject && hit.gameObject->getComponent<Breakable>()) {
        out.kind = TapPick::Kind::Breakable;
        out.object = hit.gameObject;
        return out;
    }
    // As the pipeline does: the last hit character other than the selected one.
    const PlayerManager* pm = PlayerManager::Instance.get();
    const int selected = pm ? pm->activePlayer : 0;
    for (const RaycastHit& h :
         physics.raycastAll(ray.origin, ray.direction, 300.0f,
                            maskOr(&PlayerManager::playerMask, world, "Player"))) {
        // The collider that was hit is expected on a direct child of the character, so Player is
        // looked for on the parent.
        Transform* parent = h.gameObject ? h.gameObject->transform().parent() : nullptr;
        const Player* p = parent ? parent->gameObject().getComponent<Player>() : nullptr;
        if (p && p->playerNumber != selected) {
            out.kind = TapPick::Kind::Character;
            out.character = p->playerNumber;
        }
    }
    // A character wins over a tile on the same ray, whichever is nearer.
    if (out.kind == TapPick::Kind::Character) return out;
    if (physics.raycast(ray.origin, ray.direction, hit, 50.0f,
                        maskOr(&PlayerManager::waypointMask, world, "Waypoint"))) {
        out.kind = TapPick::Kind::Tile;
        out.object = hit.gameObject;
    }
    return out;
}

std::string tapCommandFor(World& world, const TapPick& pick) {
    Vec2 at;
    std::string why;
    // A computed point may still meet something else first, so each command is proved by picking
    // again and comparing kind, object and character.
    auto same = [&](const Vec2& p) { return pickAt(world, p) == pick; };
    switch (pick.kind) {
        case TapPick::Kind::Character:
            if (characterScreenPoint(world, pick.character, at, why) && same(at))
                return "tap-character " + std::to_string(pick.character);
            return "";
        case TapPick::Kind::Tile:
            // Objects on the tile layers without WaypointGlobals cannot be found by
            // tileScreenPoint, so they go straight to the attempt by name.
            if (pick.object && pick.object->getComponent<WaypointGlobals>()) {
                const Vec3 p = pick.object->transform().position();
                if (tileScreenPoint(world, p, at, why) && same(at))
                    return "tap-tile " + number(p.x) + " " + number(p.y) + " " + number(p.z);
            }
            // A tile that could not be reached by position gets a second chance by its name.
            [[fallthrough]];
        case TapPick::Kind::Breakable:
            if (pick.object && uniquelyNamed(world, *pick.object) &&
                objectScreenPoint(world, pick.object->name(), at, why) && same(at))
                return "tap-object " + pick.object->name();
            return "";
        default:
            return "";
    }
}

std::vector<int> charactersMoving(World& world) {
    std::vector<int> out;
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || &pm->world() != &world) return out;
    // Any one sign is enough: steps left in the path, a tile action under way, or the
    // moveFinishedSetOnce flag still up.
    for (const Ref<Player>& p : pm->player)
        if (p && (!p->thePath.empty() || p->tileActionInUse || p->moveFinishedSetOnce))
            out.push_back(p->playerNumber);
    return out;
}

bool charactersStill(World& world) {
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || &pm->world() != &world) return true;
    // Both the manager's counter and the characters' own flags must be clear, since either alone
    // can still show movement.
    return pm->playersMoving == 0 && charactersMoving(world).empty();
}

}  // namespace sl
