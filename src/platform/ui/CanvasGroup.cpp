// Canvas groups.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace sl {

// Walks from the object up to the root, multiplying alphas and and-ing the switches, so two nested
// groups at 0.5 give 0.25. Disabled groups are skipped.
GroupState groupStateOf(const GameObject& o) {
    GroupState s;
    for (const GameObject* g = &o; g; g = g->parent())
        for (const CanvasGroup* c : g->getComponents<CanvasGroup>()) {
            if (!c->enabled()) continue;
            s.alpha *= std::clamp(c->alpha, 0.0f, 1.0f);
            s.interactable = s.interactable && c->interactable;
            s.blocksRaycasts = s.blocksRaycasts && c->blocksRaycasts;
        }
    return s;
}

}  // namespace sl
