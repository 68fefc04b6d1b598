/*
 * Fills a pool with inactive copies when created and hands out whichever copy is inactive, adding
 * more if growth is allowed.
 */
#include "effects/ObjectPooler.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void ObjectPooler::onCreate() {
    if (!pooledObject) return;
    if (createContainer) {
        GameObject& c = world().createObject(pooledObject->name() + "Pool", &transform());
        container = &c;
    }
    for (int i = 0; i < pooledAmount; ++i)
        MakeCopy();
}

GameObject& ObjectPooler::MakeCopy() {
    Transform* parent = container ? &container->transform() : &transform();
    GameObject& copy = world().instantiate(*pooledObject, parent, false);
    copy.setActive(false);
    pooledObjects.emplace_back(&copy);
    return copy;
}

GameObject* ObjectPooler::GetPooledObject() {
    // Being inactive is the only sign that a copy is free, so a caller must activate one before
    // asking again or it may get the same copy.
    for (const Ref<GameObject>& o : pooledObjects)
        if (o && !o->activeInHierarchy()) return o.get();
    if (willGrow && pooledObject) return &MakeCopy();
    return nullptr;
}

}  // namespace sl
