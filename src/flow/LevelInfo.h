// A level scene's title lines; the newest one is reachable through levelInfo.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class LevelInfo : public Component {
public:
    static Ref<LevelInfo> levelInfo;

    std::vector<std::string> levelName;

    void onCreate() override;
};

}  // namespace sl
