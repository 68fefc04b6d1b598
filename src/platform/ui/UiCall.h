// A control's binding to a registered method of a scene component, as content writes it:
// {"target": {"id": "menu", "component": "MainMenu"}, "method": "Play", "intArgument": 2}.
// With `dynamic` set, a slider passes its value and a toggle its state (1 or 0) instead.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace sl {

class Component;
class GameObject;
class Log;

struct UiCall {
    Ref<Component> target;
    std::string method;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<GameObject> objectArgument;
    bool dynamic = false;
};

// Calls each binding; a missing target is skipped, an unknown method is logged.
void invokeCalls(const std::vector<UiCall>& calls, Log& log, float value = 0);

}  // namespace sl
