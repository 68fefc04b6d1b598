// The splash scene's controller.
#include "flow/SplashScreen.h"

#include "flow/AsyncSceneChange.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr int menuBuildIndex = 1;
}  // namespace

void SplashScreen::LoadNextLevel() {
    // A second call while ao is set returns here, so the menu is not loaded twice and one sequence
    // waits on it.
    if (ao) return;
    ao = world().scenes().loadSceneAsync(menuBuildIndex);
    startSequence(AsyncSceneChange(ao));
}

}  // namespace sl
