/*
 * Has the pathfinder warm up after a scene load, provided it lives in this world.
 */
#include "board/RouteWarmUp.h"

#include "board/Pathfinder.h"

namespace sl {

void RouteWarmUp::onSceneLoaded(Scene&) {
    Pathfinder* pathfinder = Pathfinder::pathfinder.get();
    if (pathfinder && &pathfinder->world() == &world_) pathfinder->WarmUp();
}

}  // namespace sl
