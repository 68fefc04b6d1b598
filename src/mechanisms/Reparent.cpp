/*
 * Works through the list in order, skipping entries without a target object; an entry without a
 * parent goes under this object's own transform.
 */
#include "mechanisms/Reparent.h"

#include "platform/GameObject.h"

namespace sl {

void Reparent::onCreate() {
    for (const ReparentObject& r : reparentList)
        if (r.targetObject)
            r.targetObject->setParent(r.targetParent ? r.targetParent.get() : &transform(), true);
}

}  // namespace sl
