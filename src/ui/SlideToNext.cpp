// Scrubbing a menu transition.
#include "ui/SlideToNext.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace sl {

// Chooses touch or mouse afresh on each call, so nothing has to be set up before it.
float SlideToNext::pointerX() {
    const Input& in = world().input();
    useTouch = in.touchCount() > 0;
    return useTouch ? in.touch(0).position.x : in.mousePosition().x;
}

void SlideToNext::StartDrag() {
    if (Animator* a = canvasAnimator.get()) a->setBool("Dragging", true);
    xStart = pointerX();
    slidePercent = previousPercent = 0;
}

void SlideToNext::Dragging() {
    previousPercent = slidePercent;
    const float x = pointerX();
    const float dx = forward ? xStart - x : x - xStart;
    const float width = static_cast<float>(std::max(world().input().screenWidth(), 1));
    // On a screen 1000 pixels wide, a 250-pixel drag gives 0.25. Movement against the drag's
    // direction stays at 0, and the minimum width of 1 avoids dividing by zero.
    slidePercent = std::clamp(dx / width, 0.0f, 1.0f);
    if (Animator* a = canvasAnimator.get()) {
        a->setFloat("Speed", 0);
        a->play(animationClipName, 0, slidePercent);
    }
}

void SlideToNext::EndDrag() {
    Animator* a = canvasAnimator.get();
    if (a) a->setBool("Dragging", false);
    MainMenuManager* menu = mainMenuManager.get();
    if (!menu) return;
    // Only the last step's direction decides, not the distance: 0.40 then 0.38 falls back, while
    // 0.10 then 0.12 commits.
    if (slidePercent >= previousPercent) {
        menu->SwitchMenuState(targetState);
    } else {
        menu->SwitchMenuState(defaultState);
        if (a) a->setFloat("Speed", -1);
    }
}

}  // namespace sl
