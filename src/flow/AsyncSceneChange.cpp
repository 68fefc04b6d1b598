// Background scene changes.
#include "flow/AsyncSceneChange.h"

namespace sl {

Sequence AsyncSceneChange(std::shared_ptr<AsyncSceneLoad> load) {
    if (!load) co_return;
    // Held before the first wait, so the new scene cannot take over before the load reports 0.9.
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await nextFrame();
    }
}

}  // namespace sl
