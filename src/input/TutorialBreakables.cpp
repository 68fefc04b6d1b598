/*
 * Shows a hint while the checkpoint counter is 4 and queues the remaining messages once the target
 * reports itself broken. The object switches itself off at the start if the first collectable was
 * found before.
 */
#include "input/TutorialBreakables.h"

#include "flow/LevelManager.h"
#include "input/TutorialSteps.h"
#include "mechanisms/Breakable.h"
#include "platform/GameObject.h"
#include "ui/UIMessage.h"

namespace sl {

using namespace tutorial;

// An index past the end gives null, which the queue and dismiss helpers accept.
UIMessage* TutorialBreakables::message(size_t i) const {
    return i < breakableMessages.size() ? breakableMessages[i].get() : nullptr;
}

void TutorialBreakables::onFirstFrame() {
    bool firstFound = false;
    if (LevelManager* catalogue = LevelManager::Instance.get())
        if (const LevelManager::Level* l = catalogue->CurrentLevel())
            firstFound = !l->collectablesFound.empty() && l->collectablesFound.front();
    if (firstFound || checkpoint() >= 5) {
        gameObject().setActive(false);
        return;
    }
    if (checkpoint() == 4)
        if (UIMessage* first = message(0)) {
            first->appearDelay = 3;
            queue(first);
        }
}

void TutorialBreakables::onFrame() {
    UIMessage* first = message(0);
    if (checkpoint() == 4) {
        if (first && !queued(first)) queue(first);
        UIMessage* second = message(1);
        // The second message's flag stands for the whole batch, so once it is set the rest is not
        // queued again.
        if (targetBreakable && targetBreakable->Broken() && second && !queued(second)) {
            for (size_t i = 1; i < breakableMessages.size(); ++i)
                queue(message(i));
            dismiss(first);
        }
    } else if (checkpoint() == 5 && first && !dismissed(first)) {
        dismiss(first);
    }
}

}  // namespace sl
