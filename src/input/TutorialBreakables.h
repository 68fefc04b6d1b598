// The first level's breakables lesson (checkpoint 4): a hint points at a breakable; breaking it
// brings the rest of the lesson.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Breakable;
class UIMessage;

class TutorialBreakables : public Component {
public:
    std::vector<Ref<UIMessage>> breakableMessages;  // at least two
    Ref<Breakable> targetBreakable;

    void onFirstFrame() override;
    void onFrame() override;

private:
    UIMessage* message(size_t i) const;
};

}  // namespace sl
