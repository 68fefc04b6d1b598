// A pool of reusable copies of one template object. Callers take an inactive copy, position and
// activate it; deactivating it returns it to the pool. The pool never shrinks.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class GameObject;

class ObjectPooler : public Component {
public:
    Ref<GameObject> pooledObject;
    int pooledAmount = 5;
    bool willGrow = true;
    bool createContainer = true;
    Ref<GameObject> container;
    std::vector<Ref<GameObject>> pooledObjects;

    void onCreate() override;
    // The first copy not active in the scene; a new one (inactive) when all are in use and the
    // pool may grow; otherwise none.
    GameObject* GetPooledObject();

private:
    GameObject& MakeCopy();
};

}  // namespace sl
