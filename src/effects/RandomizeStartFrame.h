// Starts an object's looping "Cycle" animation at a random point, so that identical props do
// not move in step.
#pragma once

#include "platform/Component.h"

namespace sl {

class RandomizeStartFrame : public Component {
public:
    void onFirstFrame() override;
};

}  // namespace sl
