// The colour manager singleton. So far: the characters' colour objects, indexed by character
// number (index 0 holds no character).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class PlayerColors;

class ColorManager : public Component {
public:
    static Ref<ColorManager> Instance;
    std::vector<Ref<PlayerColors>> playerColors;

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace sl
