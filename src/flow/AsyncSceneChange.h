// The story scenes' scene change in the background: the load starts with its activation held;
// once it reports 0.9 the activation is allowed, and the new scene replaces the old one when it
// is ready.
#pragma once

#include <memory>

#include "platform/SceneManager.h"
#include "platform/Sequence.h"

namespace sl {

// Waits until the load is done (or has failed), allowing its activation at 0.9.
Sequence AsyncSceneChange(std::shared_ptr<AsyncSceneLoad> load);

}  // namespace sl
