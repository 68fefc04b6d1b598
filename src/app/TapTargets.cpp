#include "app/TapTargets.h"

#include <cmath>
#include <vector>

#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "characters/Player.h"
#include "input/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace sl {

namespace {

Camera* mainCamera(World& world, std::string& why) {
    Camera* cam = Camera::main(world);
    if (!cam) why = "no camera tagged MainCamera";
    return cam;
}

bool project(const Camera& cam, const Vec3& p, Vec2& out) {
    const Vec3 s = cam.worldToScreenPoint(p);
    if (s.z <= 0) return false;
    const Vec2 size = cam.pixelSize();
    if (s.x < 0 || s.y < 0 || s.x >= size.x || s.y >= size.y) return false;
    out = Vec2(s.x, s.y);
    return true;
}

LayerMask maskOr(LayerMask PlayerManager::*field, World& world, const char* layer) {
    if (PlayerManager::Instance) return PlayerManager::Instance.get()->*field;
    return LayerMask::of(world.layers().index(layer));
}

Vec3 centreOf(GameObject& o) {
    if (Collider* c = o.getComponent<Collider>()) {
        Vec3 lo, hi;
        c->worldBounds(lo, hi);
        return (lo + hi) * 0.5f;
    }
    return o.transform().position();
}

}  // namespace

bool tileScreenPoint(World& world, const Vec3& tilePosition, Vec2& out, std::string& why) {
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    GameObject* tile = nullptr;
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
    const std::vector<Vec3> offsets = {{0, 0, 0}, {o, 0, 0},  {-o, 0, 0}, {0, 0, o},  {0, 0, -o},
                                       {o, 0, o}, {-o, 0, o}, {o, 0, -o}, {-o, 0, -o}};
    for (const Vec3& d : offsets) {
        Vec2 s;
        if (!project(*cam, tilePosition + tile->transform().rotation() * d, s)) continue;
        const Ray ray = cam->screenPointToRay(s);
        if (!physics.raycastAll(ray.origin, ray.direction, 300.0f, players).empty()) continue;
        RaycastHit hit;
        if (physics.raycast(ray.origin, ray.direction, hit, 50.0f, tiles) &&
            hit.gameObject == tile) {
            out = s;
            return true;
        }
    }
    why = "the tile is hidden from the camera";
    return false;
}

bool characterScreenPoint(World& world, int n, Vec2& out, std::string& why) {
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || n < 1 || n > 3 || !pm->player[static_cast<size_t>(n)]) {
        why = "no character " + std::to_string(n);
        return false;
    }
    Player& p = *pm->player[static_cast<size_t>(n)];
    GameObject* target = p.button ? p.button.get() : &p.gameObject();
    if (!project(*cam, centreOf(*target), out)) {
        why = "the character is off screen";
        return false;
    }
    return true;
}

bool objectScreenPoint(World& world, const std::string& name, Vec2& out, std::string& why) {
    Camera* cam = mainCamera(world, why);
    if (!cam) return false;
    GameObject* o = world.find(name);
    if (!o) {
        why = "no active object named " + name;
        return false;
    }
    if (!project(*cam, centreOf(*o), out)) {
        why = name + " is off screen";
        return false;
    }
    return true;
}

std::vector<int> charactersMoving(World& world) {
    std::vector<int> out;
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || &pm->world() != &world) return out;
    for (const Ref<Player>& p : pm->player)
        if (p && (!p->thePath.empty() || p->tileActionInUse || p->moveFinishedSetOnce))
            out.push_back(p->playerNumber);
    return out;
}

bool charactersStill(World& world) {
    PlayerManager* pm = PlayerManager::Instance.get();
    if (!pm || &pm->world() != &world) return true;
    return pm->playersMoving == 0 && charactersMoving(world).empty();
}

}  // namespace sl
