// Control bindings through the registry.
#include "platform/ui/UiCall.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Registry.h"

namespace sl {

// Runs a control's bindings in list order, finding each method by name in the target's type info
// when the call is made.
void invokeCalls(const std::vector<UiCall>& calls, Log& log, float value) {
    // Copies: a call may change the control that holds the list.
    const std::vector<UiCall> list = calls;
    for (const UiCall& c : list) {
        Component* target = c.target.get();
        if (!target) continue;
        const MethodInfo* m = target->typeInfo() ? target->typeInfo()->method(c.method) : nullptr;
        if (!m) {
            log.write("Interface call to unknown method " + c.method + " of " +
                      std::string(target->typeName()));
            continue;
        }
        // Every slot is filled, whatever kind the method takes. A dynamic 2.5 gives a.i = 3, since
        // lround takes halves away from zero, and a.f = 2.5.
        MethodArg a;
        a.kind = m->arg;
        a.i = c.dynamic ? static_cast<int>(std::lround(value)) : c.intArgument;
        a.f = c.dynamic ? value : c.floatArgument;
        a.s = c.stringArgument;
        a.o = c.objectArgument.get();
        m->call(*target, a);
    }
}

}  // namespace sl
